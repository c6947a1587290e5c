#pragma once

// A UTF-8 text as a JSON string: quotes and backslashes escaped, control characters as \u00XX,
// so the output stays valid JSON whatever the text holds.

#include <string>
#include <string_view>

std::string JsonString(std::string_view utf8);
