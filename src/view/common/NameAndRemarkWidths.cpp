/*
 * A first guess gives the remark its share; where the names do not fit, a binary search up to the
 * widest allowed width finds the narrowest one that fits.
 */
#include "NameAndRemarkWidths.h"

#include <algorithm>
#include <cmath>

int NameColumnWidth(int room, ColumnNeed name, ColumnNeed remark,
                    const std::function<bool(int width)> &namesFit, Overflow overflow)
{
    // For room 800, a remark needing 300 with heading 60 and a name needing 700 with heading 80:
    // remarkShare 200, width 600, widest 740.
    const int remarkShare =
        std::max(remark.least, static_cast<int>(std::ceil(std::min(remark.natural, room * 0.25))));
    int width =
        std::max(name.least,
                 static_cast<int>(std::ceil(std::min(name.natural, double(room - remarkShare)))));
    int widest = room - remark.least;
    if (overflow == Overflow::Scrolls)
        widest = std::max(widest, static_cast<int>(std::ceil(name.natural)));
    if (widest <= width || namesFit(width))
        return width;
    // The narrowest width where the names fit, or the widest there is.
    while (widest - width > 1) {
        const int middle = (width + widest) / 2;
        if (!namesFit(middle))
            width = middle;
        else
            widest = middle;
    }
    return widest;
}
