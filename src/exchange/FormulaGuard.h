#pragma once

// Text cells of a CSV that a spreadsheet would run as a formula: one that begins with "=", "+",
// "-", "@", a tab or a carriage return. They go out behind a "'", the mark spreadsheets
// themselves put before text, and import takes that one "'" away again. A text that itself
// begins with "'"s and then one of those characters gets one "'" more, so every text comes
// back byte for byte, and a text such as "'abc" or "'" is left as it is both ways. Plain C++
// over bytes; code page 932 and UTF-8 agree on every character looked at.

#include <string>
#include <string_view>

// The cell as it is written to a CSV.
std::string GuardedAgainstFormula(std::string_view text);

// The text of a cell as read from a CSV: the inverse of GuardedAgainstFormula.
std::string WithoutFormulaGuard(std::string_view cell);
