#pragma once

// What a reel label's 2D code says. Makers and distributors write ISO/IEC 15434: the envelope
// "[)>" RS "06" GS field GS field ... RS EOT, each field an ANSI MH10.8.2 data identifier (up
// to three digits and a capital letter: P, 1P, Q, 1T, 9D, 10D, 4L, K, ...) and its value.
// Plain C++; reads nothing beyond the text it is given.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class LabelFormat {
    None,     // no ISO/IEC 15434 envelope: the text alone
    Format05, // GS1 application identifiers, kept as text
    Format06, // ANSI MH10.8.2 data identifiers, read into fields
};

struct LabelField {
    std::string identifier;
    std::string value;
};

// A code's content as read; values are the code's bytes, whatever their encoding.
struct ReelLabel {
    std::string text; // the whole content, control characters included
    LabelFormat format = LabelFormat::None;
    std::vector<LabelField> fields;  // in the code's order; an identifier may come more than once
    std::optional<std::string> part; // 1P, else P
    // The first Q when it is a whole number from 1 to INT_MAX in plain digits; nothing else is
    // a count that calibration could use.
    std::optional<int> quantity;
    std::optional<std::string> date; // 9D, else 10D
};

// Tolerates a missing EOT or RS and trailing line ends; a field whose start is no data
// identifier is passed over.
ReelLabel ReadReelLabel(std::string_view text);

// The first value of `identifier`, or of the first of several given in order of preference.
std::optional<std::string> LabelValue(const ReelLabel &label,
                                      std::initializer_list<std::string_view> identifiers);
