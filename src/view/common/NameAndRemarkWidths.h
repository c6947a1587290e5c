#pragma once

// How a table of records shares the room its other columns leave between the name and the
// remark, on paper and on the screen alike.

#include <functional>

// What a column's texts need: the widest on one line, and the widest piece of its heading.
struct ColumnNeed {
    double natural;
    int least;
};

// Whether a table may grow wider than its room, as one on the screen may by scrolling.
enum class Overflow { Never, Scrolls };

// The name's width in `room`. The remark keeps a quarter, or what it needs if less, never less
// than its heading; the name takes what it needs of the rest, at least its heading, and wraps
// where that is not enough. Names that would then take more lines than there are, as `namesFit`
// tells for a width, take from the remark, down to its heading, and where the table scrolls,
// beyond the room. The remark has what the name leaves.
int NameColumnWidth(int room, ColumnNeed name, ColumnNeed remark,
                    const std::function<bool(int width)> &namesFit, Overflow overflow);
