// How the name and the remark share the room the other columns leave.

#include "NameAndRemarkWidths.h"

#include <gtest/gtest.h>

namespace {

struct WidthCase {
    const char *what;
    int room;
    ColumnNeed name;
    ColumnNeed remark;
    int expectedName;
    Overflow overflow = Overflow::Never;
};

void PrintTo(const WidthCase &c, std::ostream *out)
{
    *out << c.what;
}

// Whether a name 300 wide, wrapped as if it had no spaces, takes three lines at most.
bool AName300WideFits(int width)
{
    return (300 + width - 1) / width <= 3;
}

class NameWidths : public testing::TestWithParam<WidthCase> {};

TEST_P(NameWidths, LeaveTheRemarkItsShare)
{
    const WidthCase &c = GetParam();
    EXPECT_EQ(NameColumnWidth(c.room, c.name, c.remark, AName300WideFits, c.overflow),
              c.expectedName)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NameWidths,
    testing::Values(
        WidthCase{"both fit on one line", 400, {200, 30}, {100, 30}, 200},
        WidthCase{"the remark keeps a quarter", 400, {300, 30}, {200, 30}, 300},
        WidthCase{"a short remark keeps only what it needs", 360, {300, 30}, {50.2, 30}, 300},
        WidthCase{"the remark keeps at least its heading", 160, {300, 30}, {200, 50}, 110},
        WidthCase{"the name keeps at least its heading", 40, {300, 60}, {200, 30}, 60},
        // At 90 the name takes four lines; three need 100, taken from the remark.
        WidthCase{"a name of too many lines takes from the remark", 120, {300, 30}, {200, 20}, 100},
        WidthCase{"on paper it wraps further at the widest there is", 60, {300, 30}, {200, 20}, 40},
        WidthCase{"on the screen it makes the table scroll instead",
                  60,
                  {300, 30},
                  {200, 20},
                  100,
                  Overflow::Scrolls}));

} // namespace
