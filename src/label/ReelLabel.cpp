#include "ReelLabel.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr char kRecordSeparator = '\x1e';
constexpr char kGroupSeparator = '\x1d';
constexpr char kEndOfTransmission = '\x04';
constexpr std::string_view kEnvelope = "[)>\x1e";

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

std::optional<int> Quantity(const std::optional<std::string> &value)
{
    if (!value)
        return std::nullopt;
    int count = 0;
    const char *end = value->data() + value->size();
    const auto [stop, error] = std::from_chars(value->data(), end, count);
    if (error != std::errc() || stop != end || count < 1)
        return std::nullopt;
    return count;
}

void ReadFields(std::string_view text, ReelLabel &label)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    if (!text.starts_with(kEnvelope))
        return;
    text.remove_prefix(kEnvelope.size());
    if (!text.empty() && text.back() == kEndOfTransmission)
        text.remove_suffix(1);
    if (!text.empty() && text.back() == kRecordSeparator)
        text.remove_suffix(1);
    if (text.starts_with("05") && text.substr(2).starts_with(kGroupSeparator)) {
        label.format = LabelFormat::Format05;
        return;
    }
    if (!text.starts_with("06") || !text.substr(2).starts_with(kGroupSeparator))
        return;
    label.format = LabelFormat::Format06;
    text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(kGroupSeparator), text.size());
        const std::string_view field = text.substr(0, end);
        if (const std::size_t length = IdentifierLength(field))
            label.fields.push_back(
                {std::string(field.substr(0, length)), std::string(field.substr(length))});
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

} // namespace

ReelLabel ReadReelLabel(std::string_view text)
{
    ReelLabel label;
    label.text = text;
    ReadFields(text, label);
    label.part = LabelValue(label, {"1P", "P"});
    label.quantity = Quantity(LabelValue(label, {"Q"}));
    label.date = LabelValue(label, {"9D", "10D"});
    return label;
}

std::optional<std::string> LabelValue(const ReelLabel &label,
                                      std::initializer_list<std::string_view> identifiers)
{
    for (const std::string_view identifier : identifiers) {
        for (const LabelField &field : label.fields) {
            if (field.identifier == identifier)
                return field.value;
        }
    }
    return std::nullopt;
}
