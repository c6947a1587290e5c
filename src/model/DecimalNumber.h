#pragma once

// Reads a decimal number the same on every system and under every locale: digits with an
// optional sign (a leading "+" too), point and exponent. A number too large for a double is
// ±infinity and one too small is ±0, as strtod gives them.

#include <optional>
#include <string_view>

// Nothing when `text` is not such a number as a whole.
std::optional<double> ReadDecimalNumber(std::string_view text);
