#include "TerminalText.h"

#include <cstdio>

namespace {

bool Escaped(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

std::string TerminalText(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        // Keeps the lead byte's payload bits. For C3 A9, length 2 masks 0xC3 to 0x03, and then
        // (0x03 << 6) | 0x29 gives 0xE9.
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        // Stops at the end of the text, so a cut-off sequence reads no further.
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
        if (Escaped(c)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out.append(utf8.substr(i, length));
        }
        i += length;
    }
    return out;
}
