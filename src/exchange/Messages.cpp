/*
 * Looks messages up in gettext's catalog for krlv's domain and fills numbered placeholders in the
 * translated text.
 */
#include "Messages.h"

// Where no gettext is (a Windows build), the messages stay in English.
#if __has_include(<libintl.h>)
#include <libintl.h>

const char *Tr(const char *message)
{
    return ::dgettext(kMessageDomain, message);
}
#else
const char *Tr(const char *message)
{
    return message;
}
#endif

std::string Tr(const char *message, std::initializer_list<std::string_view> values)
{
    const std::string_view text = Tr(message);
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const std::size_t index = static_cast<std::size_t>(next - '1');
        // Only %1 to %9 are placeholders, and only when that many values are given; anything else
        // after % stays as written, so Tr("row %1", {"3"}) gives "row 3".
        if (text[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            result += values.begin()[index];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}
