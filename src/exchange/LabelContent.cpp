/*
 * Parses label text that begins with the "[)>" RS envelope, and shows such text with its control
 * bytes visible. ParseLabelContent strips line endings and the envelope's trailer and records
 * whether the envelope holds format 05 or 06. For format 06 it splits the rest at GS into fields,
 * each a data identifier and a value. LabelValue then looks fields up by identifier.
 */
#include "LabelContent.h"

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

} // namespace

LabelContent ParseLabelContent(std::string_view text)
{
    LabelContent content;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    // Text without the envelope comes back as a default-constructed LabelContent.
    if (!text.starts_with(kEnvelope))
        return content;
    text.remove_prefix(kEnvelope.size());
    // EOT is removed before RS, so a trailer of RS then EOT goes entirely.
    if (!text.empty() && text.back() == kEndOfTransmission)
        text.remove_suffix(1);
    if (!text.empty() && text.back() == kRecordSeparator)
        text.remove_suffix(1);
    // For format 05 only the format is recorded; its fields are not parsed.
    if (text.starts_with("05") && text.substr(2).starts_with(kGroupSeparator)) {
        content.format = LabelFormat::Format05;
        return content;
    }
    if (!text.starts_with("06") || !text.substr(2).starts_with(kGroupSeparator))
        return content;
    content.format = LabelFormat::Format06;
    text.remove_prefix(3);
    while (!text.empty()) {
        // The last field may lack a closing GS: end is then the text's size and the prefix removal
        // empties the text, so "1PAB" GS "Q5" yields ("1P", "AB") and ("Q", "5").
        const std::size_t end = std::min(text.find(kGroupSeparator), text.size());
        const std::string_view field = text.substr(0, end);
        // Fields without a data identifier are dropped.
        if (const std::size_t length = IdentifierLength(field))
            content.fields.push_back(
                {std::string(field.substr(0, length)), std::string(field.substr(length))});
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return content;
}

std::string LabelTextShown(std::string_view text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string shown;
    // The three separators show by name and other bytes below 0x20 as two uppercase hex digits, so
    // LF shows as <0A>.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == kRecordSeparator)
            shown += "<RS>";
        else if (c == kGroupSeparator)
            shown += "<GS>";
        else if (c == kEndOfTransmission)
            shown += "<EOT>";
        else if (byte < 0x20)
            shown += std::string("<") + kDigits[byte >> 4] + kDigits[byte & 0xF] + ">";
        else
            shown += c;
    }
    return shown;
}

std::optional<std::string> LabelValue(const LabelContent &content,
                                      std::initializer_list<std::string_view> identifiers)
{
    // Identifiers are tried in the order given, so the first one present wins whatever the fields'
    // order; among fields with that identifier the first is taken.
    for (const std::string_view identifier : identifiers) {
        for (const LabelField &field : content.fields) {
            if (field.identifier == identifier)
                return field.value;
        }
    }
    return std::nullopt;
}
