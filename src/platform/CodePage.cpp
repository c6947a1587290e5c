#include "CodePage.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <iconv.h>
#include <iterator>

namespace {

constexpr char kAnsiCodePage[] = "CP932";

// Single bytes that code page 932 leaves undefined but Windows keeps: it reads them as these
// characters and writes them back as the same bytes, so a text passes through unchanged.
struct WindowsOnlyByte {
    unsigned char byte;
    char16_t character;
};
constexpr WindowsOnlyByte kWindowsOnlyBytes[] = {
    {0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'},
};

// What stands in for input iconv cannot convert, and how many input bytes it stands for.
struct Substitute {
    std::string output;
    std::size_t skip;
};
using SubstituteFor = std::function<Substitute(std::string_view rest)>;

class Converter {
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (IsOpen())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts `input`; where iconv stops on something it cannot convert (or could not be set
    // up at all), `substitute` says what takes its place.
    std::string Convert(std::string_view input, const SubstituteFor &substitute) const
    {
        std::string output;
        if (IsOpen())
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[16384];
        std::size_t done = 0;
        while (done < input.size()) {
            std::size_t result = static_cast<std::size_t>(-1);
            int error = EILSEQ;
            if (IsOpen()) {
                char *in = const_cast<char *>(input.data()) + done;
                std::size_t inLeft = input.size() - done;
                char *out = buffer;
                std::size_t outLeft = sizeof buffer;
                result = iconv(m_cd, &in, &inLeft, &out, &outLeft);
                error = errno;
                output.append(buffer, out - buffer);
                done = input.size() - inLeft;
            }
            if (result == static_cast<std::size_t>(-1) && error != E2BIG && done < input.size()) {
                const Substitute stand = substitute(input.substr(done));
                output += stand.output;
                done += stand.skip;
            }
        }
        return output;
    }

private:
    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    iconv_t m_cd;
};

char16_t Unit(std::string_view utf16le, std::size_t index)
{
    return static_cast<char16_t>(static_cast<unsigned char>(utf16le[2 * index]) |
                                 static_cast<unsigned char>(utf16le[2 * index + 1]) << 8);
}

std::string Utf16LeBytes(char16_t unit)
{
    return {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
}

// A Windows-only character becomes its byte; any other character "?", a valid surrogate pair
// counting as one character.
Substitute AnsiFor(std::string_view rest)
{
    if (rest.size() < 2)
        return {"?", rest.size()};
    const char16_t unit = Unit(rest, 0);
    for (const WindowsOnlyByte &kept : kWindowsOnlyBytes) {
        if (unit == kept.character)
            return {std::string(1, static_cast<char>(kept.byte)), 2};
    }
    if (rest.size() >= 4 && unit >= 0xD800 && unit <= 0xDBFF && Unit(rest, 1) >= 0xDC00 &&
        Unit(rest, 1) <= 0xDFFF)
        return {"?", 4};
    return {"?", 2};
}

// A Windows-only byte becomes its character; any other byte that is not code page 932, U+FFFD.
Substitute CharacterFor(std::string_view rest, std::string (*encode)(char16_t))
{
    const auto byte = static_cast<unsigned char>(rest.front());
    for (const WindowsOnlyByte &kept : kWindowsOnlyBytes) {
        if (byte == kept.byte)
            return {encode(kept.character), 1};
    }
    return {encode(u'\uFFFD'), 1};
}

std::string Utf8Bytes(char16_t unit)
{
    // Only characters below U+10000 are ever substituted.
    if (unit < 0x80)
        return std::string(1, static_cast<char>(unit));
    if (unit < 0x800)
        return {static_cast<char>(0xC0 | unit >> 6), static_cast<char>(0x80 | (unit & 0x3F))};
    return {static_cast<char>(0xE0 | unit >> 12), static_cast<char>(0x80 | (unit >> 6 & 0x3F)),
            static_cast<char>(0x80 | (unit & 0x3F))};
}

} // namespace

std::string Utf16ToAnsi(std::u16string_view text)
{
    static const Converter converter(kAnsiCodePage, "UTF-16LE");
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text)
        bytes += Utf16LeBytes(unit);
    return converter.Convert(bytes, AnsiFor);
}

std::u16string AnsiToUtf16(std::string_view text)
{
    static const Converter converter("UTF-16LE", kAnsiCodePage);
    const std::string bytes = converter.Convert(
        text, [](std::string_view rest) { return CharacterFor(rest, Utf16LeBytes); });
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = Unit(bytes, i);
    return units;
}

std::string AnsiToUtf8(std::string_view text)
{
    static const Converter converter("UTF-8", kAnsiCodePage);
    return converter.Convert(text,
                             [](std::string_view rest) { return CharacterFor(rest, Utf8Bytes); });
}

std::optional<std::string> Utf8ToAnsiExactly(std::string_view text)
{
    static const Converter converter(kAnsiCodePage, "UTF-8");
    bool lost = false;
    std::string bytes = converter.Convert(text, [&lost](std::string_view rest) -> Substitute {
        // Windows-only characters are three bytes in UTF-8: EF A3 B0..B3, or C2 80.
        for (const WindowsOnlyByte &kept : kWindowsOnlyBytes) {
            const std::string utf8 = Utf8Bytes(kept.character);
            if (rest.substr(0, utf8.size()) == utf8)
                return {std::string(1, static_cast<char>(kept.byte)), utf8.size()};
        }
        lost = true;
        return {std::string(), 1};
    });
    if (lost)
        return std::nullopt;
    return bytes;
}

// By the well-formed byte sequences of Unicode's table 3-7: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool IsUtf8Text(std::string_view text)
{
    const auto byte = [&text](std::size_t at) {
        return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
    };
    for (std::size_t at = 0; at < text.size();) {
        const unsigned lead = byte(at);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        std::size_t length = 0;
        unsigned low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (byte(at + 1) < low || byte(at + 1) > high)
            return false;
        for (std::size_t i = 2; i < length; ++i) {
            if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
                return false;
        }
        at += length;
    }
    return true;
}

bool IsAnsiText(std::string_view text)
{
    static const Converter converter("UTF-16LE", kAnsiCodePage);
    bool valid = true;
    converter.Convert(text, [&valid](std::string_view rest) -> Substitute {
        const auto byte = static_cast<unsigned char>(rest.front());
        valid =
            valid && std::any_of(std::begin(kWindowsOnlyBytes), std::end(kWindowsOnlyBytes),
                                 [byte](const WindowsOnlyByte &kept) { return kept.byte == byte; });
        return {std::string(), 1};
    });
    return valid;
}

bool Utf8GivesBackExactly(std::string_view ansi)
{
    return Utf8ToAnsiExactly(AnsiToUtf8(ansi)) == ansi;
}
