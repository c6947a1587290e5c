/*
 * Guesses what a spreadsheet did to a name. An all-digit name is first compared with each replaced
 * all-digit name with its leading zeros stripped. Any other name is then tested as a whole against
 * the date forms spreadsheets write.
 */
#include "SpreadsheetGuess.h"

#include <algorithm>
#include <regex>
#include <string>

namespace {

bool AllDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool LooksLikeDate(std::string_view name)
{
    // What Excel and LibreOffice show for a cell they took for a date, in a Japanese locale.
    static const std::regex kDate("(\\d{4}/\\d{1,2}/\\d{1,2})|((\\d{4}年)?\\d{1,2}月\\d{1,2}日)");
    // regex_match needs the whole name to be a date. The pattern works on UTF-8 bytes, so 年, 月 and
    // 日 match as byte sequences.
    return std::regex_match(name.begin(), name.end(), kDate);
}

} // namespace

SpreadsheetGuess GuessOfSpreadsheet(std::string_view name,
                                    const std::vector<std::string_view> &replacedNames,
                                    std::string_view *original)
{
    if (AllDigits(name)) {
        for (const std::string_view replaced : replacedNames) {
            // Only a longer all-digit name starting with 0 can have lost zeros, so at least one
            // zero must be gone.
            if (!AllDigits(replaced) || replaced.size() <= name.size() || replaced[0] != '0')
                continue;
            // 「000」 comes back as 「0」.
            const std::size_t zeros =
                std::min(replaced.find_first_not_of('0'), replaced.size() - 1);
            // For "0402", zeros is 1, and the rest "402" must equal the name exactly.
            if (replaced.substr(zeros) == name) {
                if (original)
                    *original = replaced;
                return SpreadsheetGuess::LeadingZerosLost;
            }
        }
    }
    return LooksLikeDate(name) ? SpreadsheetGuess::TakenForDate : SpreadsheetGuess::None;
}
