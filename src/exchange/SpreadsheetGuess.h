#pragma once

// Names a spreadsheet has taken for numbers or dates before the CSV came back: 「0402」 saved
// as 402, 「1-2」 shown as 1月2日. Plain C++.

#include <string_view>
#include <vector>

enum class SpreadsheetGuess {
    None,
    LeadingZerosLost, // all digits, where a replaced name was the same number with zeros before it
    TakenForDate,     // a date as spreadsheets write one: 1月2日, 2026/01/02, 2026年1月2日
};

// What a spreadsheet seems to have made of `name`, given the names of the records the import
// replaces; all texts in UTF-8. For lost zeros, `original` is set to the replaced name.
SpreadsheetGuess GuessOfSpreadsheet(std::string_view name,
                                    const std::vector<std::string_view> &replacedNames,
                                    std::string_view *original = nullptr);
