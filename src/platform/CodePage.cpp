/*
 * Converts between code page 932 bytes, UTF-16 and UTF-8 with the generated tables, and checks
 * text for well-formed UTF-8 or code page 932. Reading tries the single-byte table, then a lead
 * and trail pair, then the Windows-only bytes. Writing looks a character up in the sorted encoding
 * list, then in the Windows-only bytes, so a Windows-only byte reads and writes back as itself.
 */
#include "CodePage.h"

#include "CodePage932Table.h"

#include <algorithm>
#include <iterator>

namespace {

// Single bytes that code page 932 leaves undefined but Windows keeps: it reads them as these
// characters and writes them back as the same bytes, so a text passes through unchanged.
struct WindowsOnlyByte {
    unsigned char byte;
    char16_t character;
};
constexpr WindowsOnlyByte kWindowsOnlyBytes[] = {
    {0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'},
};

int LeadIndex(unsigned char byte)
{
    // The two runs of lead bytes become one index: 0x81 to 0x9F give 0 to 30, and 0xE0 to 0xFC
    // give 31 to 59.
    if (byte >= 0x81 && byte <= 0x9F)
        return byte - 0x81;
    if (byte >= 0xE0 && byte <= 0xFC)
        return byte - 0xE0 + 0x1F;
    return -1;
}

// Reads the character at `at`, moving past it: a byte, a byte pair, a Windows-only byte, or
// U+FFFD for one byte that is no code page 932. `known` tells whether it was code page 932.
char16_t ReadAnsiCharacter(std::string_view text, std::size_t &at, bool *known = nullptr)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (known)
        *known = true;
    // A byte that the single-byte table maps is never taken as a lead.
    if (kCp932SingleBytes[byte] != CP932_UNMAPPED) {
        ++at;
        return kCp932SingleBytes[byte];
    }
    const int lead = LeadIndex(byte);
    // A lead that is the last byte, or whose trail is out of range or unmapped, falls through and
    // is read as one byte.
    if (lead >= 0 && at + 1 < text.size()) {
        const int trail = static_cast<unsigned char>(text[at + 1]) - CP932_TRAIL_FIRST;
        if (trail >= 0 && trail < CP932_TRAIL_COUNT) {
            const char16_t character = kCp932DoubleBytes[lead * CP932_TRAIL_COUNT + trail];
            if (character != CP932_UNMAPPED) {
                at += 2;
                return character;
            }
        }
    }
    // Only one byte is consumed here, so the next byte, even a rejected trail, is read afresh.
    ++at;
    for (const WindowsOnlyByte &kept : kWindowsOnlyBytes) {
        if (byte == kept.byte)
            return kept.character;
    }
    if (known)
        *known = false;
    return u'\uFFFD';
}

// The bytes that write `character`, Windows-only characters included; nothing when code page
// 932 cannot hold it.
std::optional<std::string> AnsiBytes(char16_t character)
{
    // The binary search needs kCp932Encodings sorted by character.
    const auto found = std::lower_bound(
        std::begin(kCp932Encodings), std::end(kCp932Encodings), character,
        [](const Cp932Encoding &entry, char16_t wanted) { return entry.character < wanted; });
    if (found != std::end(kCp932Encodings) && found->character == character) {
        // Two-byte codes hold the lead in the high byte and are written lead first.
        if (found->bytes > 0xFF)
            return std::string{static_cast<char>(found->bytes >> 8),
                               static_cast<char>(found->bytes & 0xFF)};
        return std::string(1, static_cast<char>(found->bytes));
    }
    for (const WindowsOnlyByte &kept : kWindowsOnlyBytes) {
        if (character == kept.character)
            return std::string(1, static_cast<char>(kept.byte));
    }
    return std::nullopt;
}

bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUtf8(std::string &utf8, char16_t character)
{
    // U+00E9 gives C3 A9, and U+3042 gives E3 81 82.
    if (character < 0x80) {
        utf8 += static_cast<char>(character);
    } else if (character < 0x800) {
        utf8 += static_cast<char>(0xC0 | character >> 6);
        utf8 += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        utf8 += static_cast<char>(0xE0 | character >> 12);
        utf8 += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (character & 0x3F));
    }
}

// The code point at `at` of valid UTF-8, moving past it.
char32_t ReadUtf8Character(std::string_view utf8, std::size_t &at)
{
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The lead keeps its low 7 - length bits: for C3 A9 that is 0x03, and (3 << 6) | 0x29 gives
    // 0xE9. Nothing here checks the bytes, so callers check them first.
    char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i)
        code = code << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
    at += length;
    return code;
}

} // namespace

std::string Utf16ToAnsi(std::u16string_view text)
{
    std::string ansi;
    // Each UTF-16 unit writes at most two bytes.
    ansi.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character, and never one code page 932 holds.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ansi += '?';
            ++i;
            continue;
        }
        // A lone surrogate, or any character without bytes, becomes one ?.
        ansi += AnsiBytes(text[i]).value_or("?");
    }
    return ansi;
}

std::u16string AnsiToUtf16(std::string_view text)
{
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
        units += ReadAnsiCharacter(text, at);
    return units;
}

std::string AnsiToUtf8(std::string_view text)
{
    std::string utf8;
    utf8.reserve(text.size() * 3 / 2);
    for (std::size_t at = 0; at < text.size();)
        AppendUtf8(utf8, ReadAnsiCharacter(text, at));
    return utf8;
}

std::optional<std::string> Utf8ToAnsiExactly(std::string_view text)
{
    // Checking first lets ReadUtf8Character assume well-formed input.
    if (!IsUtf8Text(text))
        return std::nullopt;
    std::string ansi;
    ansi.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t code = ReadUtf8Character(text, at);
        // Characters beyond U+FFFF have no code page 932 bytes, so any one of them fails the whole
        // text.
        const auto bytes = code > 0xFFFF ? std::nullopt : AnsiBytes(static_cast<char16_t>(code));
        if (!bytes)
            return std::nullopt;
        ansi += *bytes;
    }
    return ansi;
}

// By the well-formed byte sequences of Unicode's table 3-7: no overlong forms, no surrogates,
// nothing above U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&text](std::size_t i) {
        // Reading past the end gives 0, which is below every continuation byte, so a cut-off
        // sequence fails.
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    if (at >= text.size())
        return 0;
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would be an overlong NUL and ED A0 80 a surrogate; these bounds refuse both.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    }
    return length;
}

bool IsUtf8Text(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

bool IsAnsiText(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        bool known = false;
        // Windows-only bytes count as known; only the U+FFFD case makes the text fail.
        ReadAnsiCharacter(text, at, &known);
        if (!known)
            return false;
    }
    return true;
}

bool Utf8GivesBackExactly(std::string_view ansi)
{
    // Reads the bytes as UTF-8 and writes them back, true only when the result equals the input
    // byte for byte.
    return Utf8ToAnsiExactly(AnsiToUtf8(ansi)) == ansi;
}
