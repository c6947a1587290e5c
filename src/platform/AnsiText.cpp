/*
 * Converts between code page 932 bytes and QString through CodePage's UTF-16 conversions, and
 * finds what code page 932 cannot hold.
 */
#include "AnsiText.h"

#include "CodePage.h"

#include <QList>

QString AnsiToQString(const std::string &text)
{
    const std::u16string units = AnsiToUtf16(text);
    return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

std::string QStringToAnsi(const QString &text)
{
    return Utf16ToAnsi(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                           static_cast<std::size_t>(text.size())));
}

QString CharactersOutsideAnsi(const QString &text)
{
    QString outside;
    const QList<uint> characters = text.toUcs4();
    for (const uint character : characters) {
        const auto code = static_cast<char32_t>(character);
        const QString one = QString::fromUcs4(&code, 1);
        // Each code point is tried alone, so a surrogate pair counts once, as one character.
        if (!Utf8ToAnsiExactly(one.toStdString()) && !outside.contains(one))
            outside += one;
    }
    return outside;
}
