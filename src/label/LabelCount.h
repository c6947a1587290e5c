#pragma once

// A quantity as labels write it: plain digits, zero-padded to a fixed width on many
// (Q000004000). Plain C++.

#include <optional>
#include <string_view>

// A whole number from 1 to INT_MAX in plain digits, leading zeros allowed; nothing otherwise.
std::optional<int> LabelCount(std::string_view digits);
