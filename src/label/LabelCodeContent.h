#pragma once

// The content of the Data Matrix on a label we print: ISO/IEC 15434 format 06 with 1P the
// name, Q the count and 12D the date of printing, which any stock-room scanner, and
// ReadReelLabel, read back. Plain C++.

#include <chrono>
#include <string>
#include <string_view>

// A name outside ASCII goes as its UTF-8 bytes, without its control characters (LabelText).
std::string LabelCodeContent(std::string_view utf8Name, int count,
                             std::chrono::year_month_day printed);
