#include "NameAndRemarkWidths.h"

#include <algorithm>
#include <cmath>

int NameColumnWidth(int room, ColumnNeed name, ColumnNeed remark, int mostLines,
                    const std::function<int(int width)> &linesAt, Overflow overflow)
{
    const int remarkShare =
        std::max(remark.least, static_cast<int>(std::ceil(std::min(remark.natural, room * 0.25))));
    int width =
        std::max(name.least,
                 static_cast<int>(std::ceil(std::min(name.natural, double(room - remarkShare)))));
    int widest = room - remark.least;
    if (overflow == Overflow::Scrolls)
        widest = std::max(widest, static_cast<int>(std::ceil(name.natural)));
    if (widest <= width || linesAt(width) <= mostLines)
        return width;
    // The narrowest width that gives few enough lines, or the widest there is.
    while (widest - width > 1) {
        const int middle = (width + widest) / 2;
        if (linesAt(middle) > mostLines)
            width = middle;
        else
            widest = middle;
    }
    return widest;
}
