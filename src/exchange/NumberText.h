#pragma once

// Doubles as krlv exchanges them with spreadsheets and scripts: the shortest text that reads
// back to the same bits, and "inf", "-inf" and "nan" for the values that are no numbers.

#include <optional>
#include <string>
#include <string_view>

std::string ShortestNumber(double value);

// The whole text as a number in that form, or nothing: no blanks, no "+", no hexadecimal.
std::optional<double> ReadNumberStrictly(std::string_view text);
