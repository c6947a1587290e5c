#pragma once

// Dialog units to pixels with a dialog's font: x by the font's average character width / 4,
// y by its height / 8, as Windows lays out dialog templates.

#include <QFont>
#include <QRect>

class DialogUnits {
public:
    explicit DialogUnits(const QFont &font);
    // From the dialog base units: the average character width and the character height.
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int width, int height) const;

private:
    int m_baseX;
    int m_baseY;
};

// The dialog font: "MS UI Gothic", else Windows' "Yu Gothic UI" or "Meiryo UI", or the
// proportional IPA P Gothic where those are missing (IPA Gothic after it), at the pixel size
// Windows gives `points` on a 96-dpi screen.
QFont DialogFont(int points);
