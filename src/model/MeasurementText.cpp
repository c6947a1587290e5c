/*
 * Folds full-width input to ASCII, then scans the folded text by hand: blanks, an optional sign,
 * digits with at most one point, an optional exponent, blanks, an optional "mm" and blanks again.
 * Only the number part is collected and handed to ReadDecimalNumber for its value.
 * MeasurementOrNaN turns a failure into NaN.
 */
#include "MeasurementText.h"

#include "DecimalNumber.h"

#include <limits>
#include <string>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The full-width forms an input method types for the characters the rule knows, in UTF-8.
struct FullWidthForm {
    std::string_view utf8;
    char ascii;
};
constexpr FullWidthForm kFullWidthForms[] = {
    {"\xEF\xBC\x90", '0'}, {"\xEF\xBC\x91", '1'}, {"\xEF\xBC\x92", '2'}, {"\xEF\xBC\x93", '3'},
    {"\xEF\xBC\x94", '4'}, {"\xEF\xBC\x95", '5'}, {"\xEF\xBC\x96", '6'}, {"\xEF\xBC\x97", '7'},
    {"\xEF\xBC\x98", '8'}, {"\xEF\xBC\x99", '9'}, {"\xEF\xBC\x8E", '.'}, {"\xEF\xBC\x8B", '+'},
    {"\xEF\xBC\x8D", '-'}, {"\xE2\x88\x92", '-'}, {"\xEF\xBD\x85", 'e'}, {"\xEF\xBC\xA5", 'E'},
    {"\xEF\xBD\x8D", 'm'}, {"\xE3\x80\x80", ' '},
};

// Full-width digits, point, signs, exponent letters, m and the ideographic space become their
// ASCII forms; everything else stays, and ends the number where it stands.
std::string FoldFullWidth(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const FullWidthForm *form = nullptr;
        for (const FullWidthForm &candidate : kFullWidthForms) {
            if (text.substr(i, candidate.utf8.size()) == candidate.utf8)
                form = &candidate;
        }
        if (form) {
            folded += form->ascii;
            i += form->utf8.size();
        } else {
            // With no match a single byte is copied, so a multibyte character outside the table
            // passes through byte by byte and later ends the number.
            folded += text[i++];
        }
    }
    return folded;
}

} // namespace

std::optional<double> ReadMeasurement(std::string_view input)
{
    const std::string foldedText = FoldFullWidth(input);
    const std::string_view text = foldedText;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
    };
    skipBlanks();

    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    bool anyDigit = false;
    bool point = false;
    // A second point breaks the loop, so "1.2.3" leaves ".3" unread and fails the whole-text
    // check.
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i]))
            anyDigit = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
        number += text[i];
    }
    // A lone sign or point, such as "-" or ".", is no number.
    if (!anyDigit)
        return std::nullopt;

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        number += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            number += text[i++];
        // An "e" without exponent digits makes the whole text no number; it does not end the
        // number before the "e".
        if (i == text.size() || !IsDigit(text[i]))
            return std::nullopt;
        while (i < text.size() && IsDigit(text[i]))
            number += text[i++];
    }

    skipBlanks();
    // Only lowercase "mm" is taken as the unit, and blanks may stand between it and the number.
    if (text.substr(i, 2) == "mm") {
        i += 2;
        skipBlanks();
    }
    if (i != text.size())
        return std::nullopt;
    return ReadDecimalNumber(number);
}

double MeasurementOrNaN(std::string_view text)
{
    return ReadMeasurement(text).value_or(std::numeric_limits<double>::quiet_NaN());
}
