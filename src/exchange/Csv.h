#pragma once

// Comma-separated values as spreadsheets write and read them (RFC 4180): cells in double
// quotes where they hold a comma, a quote or a line break, quotes inside doubled, rows ending
// in CRLF; read back with CRLF or LF. Plain C++ over bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using CsvRow = std::vector<std::string>;

// One row, CRLF included.
std::string CsvLine(const CsvRow &cells);

// The rows of `text`; blank lines are skipped. Reading stops after one row more than
// `maxRows`, so a caller that can take no more learns so without holding the rest. On malformed
// text, nothing, and `error` says which row (counted from 1, as spreadsheets count them) and why.
std::optional<std::vector<CsvRow>> ReadCsv(std::string_view text, std::string &error,
                                           std::size_t maxRows = SIZE_MAX);
