/*
 * Finds a part number in a free-form name and cuts text down to the printable ASCII a code's part
 * number may hold. Both pass through LabelText first, so no control character reaches the result.
 */
#include "PartNumber.h"

#include "LabelText.h"

#include <algorithm>
#include <cctype>

namespace {

bool InPartNumber(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // The ASCII test comes first, so isalnum never sees a byte of a multibyte character.
    return u < 0x80 &&
           (std::isalnum(u) || std::string_view("-./+#_").find(c) != std::string_view::npos);
}

} // namespace

std::string PartNumberInName(std::string_view utf8)
{
    constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    // A line break parts words as a space does.
    const std::string name = LabelText(utf8);
    const std::string_view utf8Name = name;
    std::string_view last;
    std::size_t start = 0;
    // Each pass takes one word. The last word that qualifies wins, so "RC0402 10k" gives "10k".
    while (start < utf8Name.size()) {
        std::size_t end = start;
        while (end < utf8Name.size() && utf8Name[end] != ' ' && utf8Name[end] != '\t' &&
               utf8Name.substr(end, kIdeographicSpace.size()) != kIdeographicSpace)
            ++end;
        const std::string_view word = utf8Name.substr(start, end - start);
        // A word of marks alone, as the default name "--------", names no part.
        if (std::all_of(word.begin(), word.end(), InPartNumber) &&
            std::any_of(word.begin(), word.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            last = word;
        // At the end of the text, start passes the size and the loop stops.
        start = end + (utf8Name.substr(end, kIdeographicSpace.size()) == kIdeographicSpace
                           ? kIdeographicSpace.size()
                           : 1);
    }
    // `last` views into `name`, which still lives here, so it is copied out.
    return std::string(last);
}

std::string AsciiPartNumber(std::string_view text)
{
    std::string part = LabelText(text);
    std::erase_if(part, [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Drops every byte of a non-ASCII character, and DEL too, so "Ω-RC0402" gives "-RC0402".
        return u < 0x20 || u > 0x7e;
    });
    return part;
}
