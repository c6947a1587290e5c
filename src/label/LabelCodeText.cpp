/*
 * Two ways to show a code's bytes to people. One re-encodes stray bytes as Latin-1 so the result
 * is UTF-8. The other spells out control characters on one line.
 */
#include "LabelCodeText.h"

#include "CodePage.h"

std::string LabelBytesAsUtf8(std::string_view bytes)
{
    std::string utf8;
    utf8.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        // A nonzero length from Utf8SequenceLength means a well-formed character at `at`, which is
        // copied whole. Zero falls through to the byte case.
        if (const std::size_t length = Utf8SequenceLength(bytes, at)) {
            utf8 += bytes.substr(at, length);
            at += length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        // The byte's value as a two-byte UTF-8 character: 0xE9 becomes 0xC3 0xA9.
        utf8 += static_cast<char>(0xC0 | (byte >> 6));
        utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return utf8;
}

std::string LabelTextShown(std::string_view text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only bytes below 0x20 are named. DEL and bytes from 0x80 up, UTF-8 included, are copied
        // unchanged.
        if (c == '\x1e')
            shown += "<RS>";
        else if (c == '\x1d')
            shown += "<GS>";
        else if (c == '\x04')
            shown += "<EOT>";
        else if (byte < 0x20)
            shown += std::string("<") + kDigits[byte >> 4] + kDigits[byte & 0xF] + ">";
        else
            shown += c;
    }
    return shown;
}
