#include "CodePage.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <iconv.h>
#include <stdexcept>

namespace {

constexpr char kAnsiCodePage[] = "CP932";

class Converter {
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts `input`; where iconv stops on something it cannot convert, `replacement` is
    // appended and `skip` tells how many input bytes to pass over.
    std::string Convert(std::string_view input, std::string_view replacement,
                        const std::function<std::size_t(std::string_view)> &skip) const
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string output;
        char buffer[512];
        std::size_t done = 0;
        while (done < input.size()) {
            char *in = const_cast<char *>(input.data()) + done;
            std::size_t inLeft = input.size() - done;
            char *out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(m_cd, &in, &inLeft, &out, &outLeft);
            output.append(buffer, out - buffer);
            done = input.size() - inLeft;
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                output += replacement;
                done += skip(input.substr(done));
            }
        }
        return output;
    }

private:
    iconv_t m_cd;
};

std::size_t SkipOneByte(std::string_view)
{
    return 1;
}

// A valid surrogate pair is one character and gets one replacement; anything else one unit.
std::size_t SkipUtf16Character(std::string_view rest)
{
    if (rest.size() >= 4) {
        const unsigned high = static_cast<unsigned char>(rest[1]);
        const unsigned low = static_cast<unsigned char>(rest[3]);
        if (high >= 0xD8 && high <= 0xDB && low >= 0xDC && low <= 0xDF)
            return 4;
    }
    return std::min<std::size_t>(2, rest.size());
}

} // namespace

std::string Utf16ToAnsi(std::u16string_view text)
{
    static const Converter converter(kAnsiCodePage, "UTF-16LE");
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return converter.Convert(bytes, "?", SkipUtf16Character);
}

std::u16string AnsiToUtf16(std::string_view text)
{
    static const Converter converter("UTF-16LE", kAnsiCodePage);
    const std::string bytes = converter.Convert(text, "\xFD\xFF", SkipOneByte);
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                       static_cast<unsigned char>(bytes[i + 1]) << 8);
    return units;
}

std::string AnsiToUtf8(std::string_view text)
{
    static const Converter converter("UTF-8", kAnsiCodePage);
    return converter.Convert(text, "\xEF\xBF\xBD", SkipOneByte);
}
