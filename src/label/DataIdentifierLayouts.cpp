// The layouts made of ANSI MH10.8.2 data identifier fields: ISO/IEC 15434 format 06 and the
// header-less ones makers and distributors print besides.

#include "LabelCount.h"
#include "LabelLayouts.h"
#include "LabelSeparators.h"

#include <algorithm>

namespace {

constexpr std::string_view kGs = "\x1d";
constexpr char kRs = '\x1e';
constexpr std::string_view kRecordEnds = "\x1e\x04"; // RS, EOT

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The data identifier at the start of `field`: up to three digits and a capital letter.
std::size_t IdentifierLength(std::string_view field)
{
    std::size_t digits = 0;
    while (digits < field.size() && digits < 3 && IsDigit(field[digits]))
        ++digits;
    if (digits < field.size() && field[digits] >= 'A' && field[digits] <= 'Z')
        return digits + 1;
    return 0;
}

// `piece` as a field; nothing where it starts with no data identifier.
std::optional<LabelField> Field(std::string_view piece)
{
    const std::size_t length = IdentifierLength(piece);
    if (length == 0)
        return std::nullopt;
    return LabelField{std::string(piece.substr(0, length)), std::string(piece.substr(length))};
}

// Every piece a field, and at least two; else nothing, since text that merely starts with a
// capital letter is no label.
bool ReadAllFields(const std::vector<std::string_view> &pieces, ReelLabel &label)
{
    if (pieces.size() < 2)
        return false;
    for (const std::string_view piece : pieces) {
        const auto field = Field(piece);
        if (!field)
            return false;
        label.fields.push_back(*field);
    }
    return true;
}

// The fields the identifiers name. Where Digi-Key's 30P gives its own number, P is the
// customer's reference and not the part.
void NameFields(ReelLabel &label)
{
    const bool distributorsNumber = std::any_of(label.fields.begin(), label.fields.end(),
                                                [](const LabelField &f) { return f.key == "30P"; });
    label.partNumber = distributorsNumber ? LabelValue(label, {"1P", "31P"})
                                          : LabelValue(label, {"1P", "P", "31P"});
    if (distributorsNumber)
        label.customerReference = LabelValue(label, {"P"});
    if (const auto quantity = LabelValue(label, {"Q"}))
        label.quantity = LabelCount(*quantity);
    label.lot = LabelValue(label, {"1T", "T", "31T"});
    label.dateCode = LabelValue(label, {"9D", "10D", "16D", "11D", "6D"});
    label.maker = LabelValue(label, {"1V"});
    label.distributorNumber = LabelValue(label, {"30P"});
    label.order = LabelValue(label, {"K"});
    label.country = LabelValue(label, {"4L"});
}

} // namespace

bool ReadIso15434(std::string_view text, ReelLabel &label)
{
    const std::string plain = WithControlSeparators(text);
    std::string_view rest = plain;
    if (rest.starts_with(">[)>")) // Mouser's older labels
        rest.remove_prefix(1);
    if (!rest.starts_with("[)>"))
        return false;
    rest.remove_prefix(3);
    if (rest.starts_with(kRs))
        rest.remove_prefix(1);
    if (!rest.starts_with("06") || !rest.substr(2).starts_with(kGs))
        return false;
    rest.remove_prefix(3);
    // The record ends at RS, or at EOT where a maker leaves RS out; a code may go on with
    // records of other formats.
    rest = rest.substr(0, rest.find_first_of(kRecordEnds));
    for (const std::string_view piece : LabelPieces(rest, kGs)) {
        const auto field = Field(piece);
        if (field && field->key != "20Z") // Digi-Key's padding
            label.fields.push_back(*field);
    }
    NameFields(label);
    return true;
}

bool ReadCrFields(std::string_view text, ReelLabel &label)
{
    if (!ReadAllFields(LabelPieces(text, "\r\n"), label))
        return false;
    NameFields(label);
    return !NamedLabelFields(label).empty();
}

bool ReadTmeOld(std::string_view text, ReelLabel &label)
{
    if (!ReadAllFields(LabelPieces(text, " "), label))
        return false;
    const auto withMpn =
        std::find_if(label.fields.begin(), label.fields.end(), [](const LabelField &f) {
            return f.key == "1P" && f.value.starts_with("MPN");
        });
    if (withMpn == label.fields.end())
        return false;
    NameFields(label);
    // P is TME's own number here, and 1P the maker's after its "MPN".
    label.distributorNumber = LabelValue(label, {"P"});
    label.partNumber = withMpn->value.size() > 3
                           ? std::optional<std::string>(withMpn->value.substr(3))
                           : std::nullopt;
    return true;
}

bool ReadSingleDataIdentifier(std::string_view text, ReelLabel &label)
{
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; }))
        return false;
    const auto field = Field(text);
    if (!field)
        return false;
    label.fields.push_back(*field);
    NameFields(label);
    return !NamedLabelFields(label).empty();
}
