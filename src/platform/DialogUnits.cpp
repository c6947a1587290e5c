#include "DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace {

// Rounded a * b / c, as the Windows MulDiv.
int MulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product >= 0 ? product + c / 2 : product - c / 2) / c);
}

} // namespace

DialogUnits::DialogUnits(const QFont &font)
{
    const QFontMetrics metrics(font);
    const int alphabet =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseX = (alphabet / 26 + 1) / 2;
    m_baseY = metrics.height();
}

int DialogUnits::ToPixelsX(int units) const
{
    return MulDiv(units, m_baseX, 4);
}

int DialogUnits::ToPixelsY(int units) const
{
    return MulDiv(units, m_baseY, 8);
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const
{
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height));
}

QFont DialogFont(int points)
{
    // Font configuration may alias Windows' fonts to a fixed-pitch Gothic, so they are asked for
    // by name only where they are really installed: "MS UI Gothic" on a Japanese Windows, the
    // UI fonts every Windows has for Japanese on others.
    static const QString windowsFamily = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char *family : {"MS UI Gothic", "Yu Gothic UI", "Meiryo UI"}) {
            if (installed.contains(QLatin1String(family)))
                return QString::fromLatin1(family);
        }
        return QString();
    }();
    QFont font;
    if (!windowsFamily.isEmpty())
        font.setFamily(windowsFamily);
    else
        font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    font.setPixelSize(MulDiv(points, 96, 72));
    return font;
}
