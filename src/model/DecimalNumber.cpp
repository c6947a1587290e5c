/*
 * Checks the characters itself, then has from_chars give the value. When from_chars reports the
 * value out of range, DecimalOrder counts digits and exponent to choose between infinity and zero.
 * The sign removed at the start is put back last.
 */
#include "DecimalNumber.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the first significant digit stands against the point (1 for "1", -2 for "0.001"),
// exponent included: above zero the number was too large for a double, otherwise too small.
long long DecimalOrder(std::string_view digits)
{
    long long order = 0;
    std::size_t at = 0;
    bool significant = false;
    bool afterPoint = false;
    for (; at < digits.size() && (IsDigit(digits[at]) || digits[at] == '.'); ++at) {
        if (digits[at] == '.') {
            afterPoint = true;
        } else if (!significant && digits[at] == '0') {
            // Each zero after the point and before any significant digit moves the order down:
            // "0.001" gives -2.
            order -= afterPoint ? 1 : 0;
        } else if (!significant) {
            significant = true;
            order += afterPoint ? 0 : 1;
        } else if (!afterPoint) {
            ++order;
        }
    }
    if (at < digits.size()) { // the exponent
        ++at;
        const bool negative = digits[at] == '-';
        at += digits[at] == '-' || digits[at] == '+';
        long long exponent = 0;
        for (; at < digits.size(); ++at)
            exponent = std::min(exponent * 10 + (digits[at] - '0'), 1'000'000'000LL);
        order += negative ? -exponent : exponent;
    }
    return order;
}

} // namespace

std::optional<double> ReadDecimalNumber(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    // from_chars would also take infinity, NaN and a second sign.
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.') ||
        text.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        value = DecimalOrder(text) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (error != std::errc())
        return std::nullopt;
    return negative ? -value : value;
}
