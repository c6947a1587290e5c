/*
 * Tests GuessOfSpreadsheet, which tells whether a name looks changed by a spreadsheet, compared
 * with a list of earlier names: digits whose leading zeros were dropped, or one of the date forms
 * it writes. An optional third argument receives the earlier name behind the guess.
 */
#include "SpreadsheetGuess.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

TEST(SpreadsheetGuess, NamesThatLostTheirZerosOrBecameDates)
{
    const std::vector<std::string_view> replaced = {"0402", "C-0603", "000", "1005", "12-34"};
    struct Case {
        std::string_view name;
        SpreadsheetGuess guess;
    };
    // 402 and 0 match 0402 and 000 with their zeros gone; 40 and 4020 are other numbers; a date
    // form must make up the whole name.
    const Case cases[] = {
        {"402", SpreadsheetGuess::LeadingZerosLost},
        {"0", SpreadsheetGuess::LeadingZerosLost},
        {"0402", SpreadsheetGuess::None}, // kept as it was
        {"1005", SpreadsheetGuess::None}, // no zeros to lose
        {"603", SpreadsheetGuess::None},  // the replaced name was not all digits
        {"40", SpreadsheetGuess::None},   // not the same number
        {"4020", SpreadsheetGuess::None},
        {"1月2日", SpreadsheetGuess::TakenForDate},
        {"12月31日", SpreadsheetGuess::TakenForDate},
        {"2026年1月2日", SpreadsheetGuess::TakenForDate},
        {"2026/01/02", SpreadsheetGuess::TakenForDate},
        {"2026/1/2", SpreadsheetGuess::TakenForDate},
        {"1-2", SpreadsheetGuess::None},
        {"リール 1月2日", SpreadsheetGuess::None},
        {"GRM155R71H104KE14D", SpreadsheetGuess::None},
        {"", SpreadsheetGuess::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GuessOfSpreadsheet(c.name, replaced), c.guess) << c.name;
    EXPECT_EQ(GuessOfSpreadsheet("402", {}), SpreadsheetGuess::None);
    std::string_view original;
    GuessOfSpreadsheet("402", replaced, &original);
    EXPECT_EQ(original, "0402");
}

} // namespace
