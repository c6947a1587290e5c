#include "AnsiText.h"

#include "CodePage.h"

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
