/*
 * Builds a format 06 record. It holds the header, an optional 1P, then Q and 12D, separated by GS
 * and closed by RS and EOT. The date is YYYYMMDD built from the year, month and day.
 */
#include "LabelCodeContent.h"

#include "PartNumber.h"

namespace {

// `value` in at least `digits` digits, as YYYYMMDD needs.
std::string Padded(int value, std::size_t digits)
{
    std::string text = std::to_string(value);
    // Month 3 becomes "03", so years from 1000 to 9999 give an eight-digit date.
    if (text.size() < digits)
        text.insert(0, digits - text.size(), '0');
    return text;
}

} // namespace

std::string LabelCodeContent(std::string_view partNumber, int count,
                             std::chrono::year_month_day printed)
{
    constexpr char kRs = '\x1e', kGs = '\x1d', kEot = '\x04';
    const std::string date = Padded(int(printed.year()), 4) +
                             Padded(int(unsigned(printed.month())), 2) +
                             Padded(int(unsigned(printed.day())), 2);
    const std::string part = AsciiPartNumber(partNumber);
    std::string content = std::string("[)>") + kRs + "06" + kGs;
    // AsciiPartNumber has removed GS and RS, so the part cannot split the record; an empty part
    // would only make a 1P with no value.
    if (!part.empty())
        content += "1P" + part + kGs;
    return content + "Q" + std::to_string(count) + kGs + "12D" + date + kRs + kEot;
}
