/*
 * Filters a name byte by byte, keeping UTF-8 characters intact while turning line breaks and tabs
 * into spaces and dropping control characters.
 */
#include "LabelText.h"

std::string LabelText(std::string_view utf8)
{
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // CR LF gives two spaces.
        if (byte == '\r' || byte == '\n' || byte == '\t') {
            text += ' ';
        } else if (byte < 0x20 || byte == 0x7F) {
            continue;
        } else if (byte == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            // UTF-8 writes these as 0xC2 then 0x80 to 0x9F; both bytes are dropped, while other
            // multibyte characters pass byte by byte.
            ++i; // U+0080 to U+009F
        } else {
            text += utf8[i];
        }
    }
    return text;
}
