/*
 * Parses a label's quantity with std::from_chars.
 */
#include "LabelCount.h"

#include <charconv>

std::optional<int> LabelCount(std::string_view digits)
{
    int count = 0;
    const char *end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, count);
    // from_chars refuses empty text and overflow, "4000pcs" stops early, and "0000" or "-5" fall
    // below 1.
    if (error != std::errc() || stop != end || count < 1)
        return std::nullopt;
    return count;
}
