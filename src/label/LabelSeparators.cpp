/*
 * Rewrites typed spellings of GS, RS and EOT as the control bytes themselves. A first pass decides
 * whether ']' may stand for GS. A second copies the text, replacing any spelling that starts at
 * each position.
 */
#include "LabelSeparators.h"

#include <algorithm>

namespace {

struct Spelling {
    std::string_view written;
    char separator;
};

// U+241D, U+F70B; U+241E, U+F70C; U+2404 in UTF-8.
constexpr Spelling kSpellings[] = {
    {"\xE2\x90\x9D", '\x1d'}, {"\xEF\x9C\x8B", '\x1d'}, {"\xE2\x90\x9E", '\x1e'},
    {"\xEF\x9C\x8C", '\x1e'}, {"\xE2\x90\x84", '\x04'},
};

} // namespace

std::string WithControlSeparators(std::string_view text)
{
    // ']' means GS only where no GS appears in any form, neither as the byte nor as one of its
    // spellings.
    const bool bracketIsGs =
        text.find('\x1d') == std::string_view::npos &&
        std::none_of(std::begin(kSpellings), std::end(kSpellings), [text](const Spelling &s) {
            return s.separator == '\x1d' && text.find(s.written) != std::string_view::npos;
        });
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto spelling =
            std::find_if(std::begin(kSpellings), std::end(kSpellings),
                         [&](const Spelling &s) { return text.substr(at).starts_with(s.written); });
        // A multi-byte spelling becomes one byte, so the result is never longer than the text.
        if (spelling != std::end(kSpellings)) {
            plain += spelling->separator;
            at += spelling->written.size();
        } else {
            // With no other GS, "06]1PABC]Q10" becomes 06 GS 1PABC GS Q10.
            plain += text[at] == ']' && bracketIsGs ? '\x1d' : text[at];
            ++at;
        }
    }
    return plain;
}
