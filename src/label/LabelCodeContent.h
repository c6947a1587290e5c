#pragma once

// The content of the Data Matrix on a label we print: ISO/IEC 15434 format 06 with 1P the
// part number, Q the count and 12D the date of printing, which any stock-room scanner, and
// ReadReelLabel, read back. Plain C++.

#include <chrono>
#include <string>
#include <string_view>

// The part number in printable ASCII only (AsciiPartNumber); no 1P where that leaves nothing.
std::string LabelCodeContent(std::string_view partNumber, int count,
                             std::chrono::year_month_day printed);
