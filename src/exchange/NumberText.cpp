/*
 * Writes doubles as their shortest text that reads back to the same value, and reads such text
 * back strictly, with nan, inf and -inf as words.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

std::string ShortestNumber(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buffer[32];
    // to_chars without a format picks the shortest text that reads back to the same bits: 0.1
    // gives "0.1" and -0.0 gives "-0".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::optional<double> ReadNumberStrictly(std::string_view text)
{
    if (text == "inf")
        return std::numeric_limits<double>::infinity();
    if (text == "-inf")
        return -std::numeric_limits<double>::infinity();
    if (text == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    // from_chars would also take other spellings of infinity and NaN.
    if (text.find_first_of("iInN") != std::string_view::npos)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: from_chars takes no leading + or blanks, so "+1" and "1 "
    // give nothing, as does "1e999", which is out of range.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
