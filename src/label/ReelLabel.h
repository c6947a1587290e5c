#pragma once

// What a reel label's code says, in the layouts makers and distributors print:
// - ISO/IEC 15434 format 06: "[)>" RS "06" GS field GS field ... RS EOT, each field an ANSI
//   MH10.8.2 data identifier (up to three digits and a capital letter: P, 1P, Q, 1T, 9D, ...)
//   and its value; Mouser's older ">[)>06" GS, and makers' codes without RS or trailer, too;
// - data identifier fields without a header, one per line (Yageo) or space-separated (TME's
//   older Data Matrix), or alone in a bar code;
// - LCSC's QR "{pbn:...,on:...,pc:...,pm:...,qty:...}", TME's QR "QTY:... PN:... MPN:...",
//   Panasonic's Code 128 "3N1<part> <quantity>".
// Plain C++; reads nothing beyond the text it is given.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class LabelLayout {
    Unknown,
    Iso15434,       // format 06, with or without its RS and trailer
    Lcsc,           // {key:value,...}
    Tme,            // KEY:VALUE tokens
    TmeOld,         // P... 1PMPN... Q... K..., space-separated
    Panasonic,      // 3N1<part> <quantity>
    CrFields,       // data identifier fields on lines of their own
    DataIdentifier, // one data identifier and its value, as a bar code holds
};

// The layout's name in krlv's output: "iso15434", "lcsc", "tme", "tme-old", "panasonic",
// "cr-fields", "di" or "unknown".
std::string_view LabelLayoutName(LabelLayout layout);

// A data identifier and its value, or a key and its value in LCSC's and TME's QR codes.
struct LabelField {
    std::string key;
    std::string value;
};

// A code's content as read; values are the code's bytes, whatever their encoding. A field is
// absent where the code has none or leaves it empty.
struct ReelLabel {
    std::string text; // the whole content as decoded, control characters included
    LabelLayout layout = LabelLayout::Unknown;
    // The code's own fields in its order, an identifier perhaps more than once; Digi-Key's
    // padding left out.
    std::vector<LabelField> fields;

    std::optional<std::string> partNumber; // the maker's
    // A whole number from 1 to INT_MAX written in plain digits, leading zeros allowed; nothing
    // else is a count that calibration could use.
    std::optional<int> quantity;
    std::optional<std::string> lot;
    std::optional<std::string> dateCode; // as written: YYWW, YYYY-MM or YYYYMMDD
    std::optional<std::string> maker;
    std::optional<std::string> distributorNumber; // the distributor's own part number
    std::optional<std::string> customerReference;
    std::optional<std::string> order;
    std::optional<std::string> country;
};

// A text in none of the layouts is Unknown with no fields; trailing line ends are tolerated.
ReelLabel ReadReelLabel(std::string_view text);

// The first non-empty value of `key`, or of the first of several given in order of preference.
std::optional<std::string> LabelValue(const ReelLabel &label,
                                      std::initializer_list<std::string_view> keys);

struct NamedLabelField {
    std::string_view name; // part_number, quantity, lot, date_code, maker, distributor_number,
                           // customer_reference, order or country
    std::string value;     // the quantity in decimal digits
};

// The fields the label has, in the order of the names above.
std::vector<NamedLabelField> NamedLabelFields(const ReelLabel &label);

// The codes of one label as one: the code with most fields first, its text and layout kept,
// the others filling what it lacks in their order. Unknown and empty when none is given.
ReelLabel MergeReelLabels(const std::vector<ReelLabel> &labels);
