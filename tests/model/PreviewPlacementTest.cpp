/*
 * Checks PlacePreview, which places a w by h picture in a 600 by 500 preview. A picture smaller on
 * both sides is centred, and 599 by 499 still counts. Otherwise, with shrinking on, it is scaled
 * by a factor and the copied size is given. With shrinking off, it is panned by two offsets, each
 * a fraction of the picture's size. The pan helpers step an offset by 0.1 between -0.4 and 0.4 and
 * report whether it moved. ShrinkSource multiplies by the factor and truncates.
 */
#include "PreviewPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct PlacementCase {
    int w, h;
    bool shrink;
    double offsetX, offsetY;
    PreviewWay way;
    int x, y;
    // Centred and panned cases leave these at zero, since only a shrunk picture reports a copied
    // size.
    int copyWidth = 0, copyHeight = 0;
};

void PrintTo(const PlacementCase &c, std::ostream *out)
{
    *out << c.w << 'x' << c.h << (c.shrink ? " shrunk" : "") << " offsets " << c.offsetX << ' '
         << c.offsetY;
}

class PlacementIn600x500 : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementIn600x500, IsAsTheTableSays)
{
    const PlacementCase &c = GetParam();
    const PreviewPlacement placed =
        PlacePreview(c.w, c.h, 600, 500, c.shrink, c.offsetX, c.offsetY);
    EXPECT_EQ(placed.way, c.way);
    EXPECT_EQ(placed.x, c.x);
    EXPECT_EQ(placed.y, c.y);
    EXPECT_EQ(placed.copyWidth, c.copyWidth);
    EXPECT_EQ(placed.copyHeight, c.copyHeight);
}

// Panned origin traced from the rows: (w - 600) / 2 + offsetX * w. For 600 by 300 at -0.1 that
// gives 0 - 60 = -60, and (300 - 500) / 2 - 30 = -130.
INSTANTIATE_TEST_SUITE_P(
    Table, PlacementIn600x500,
    testing::Values(
        PlacementCase{400, 300, true, -0.1, -0.1, PreviewWay::Centred, 100, 100},
        PlacementCase{400, 300, false, -0.1, -0.1, PreviewWay::Centred, 100, 100},
        PlacementCase{599, 499, true, -0.1, -0.1, PreviewWay::Centred, 0, 0},
        PlacementCase{600, 500, true, -0.1, -0.1, PreviewWay::Shrunk, 50, 42, 500, 416},
        PlacementCase{1600, 1200, true, -0.1, -0.1, PreviewWay::Shrunk, -63, -22, 727, 545},
        PlacementCase{3000, 1000, true, -0.1, -0.1, PreviewWay::Shrunk, 12, 154, 576, 192},
        PlacementCase{1000, 700, true, -0.1, -0.1, PreviewWay::Shrunk, -116, -41, 833, 583},
        PlacementCase{2000, 1, true, -0.1, -0.1, PreviewWay::Shrunk, -12, 250, 625, 0},
        PlacementCase{1600, 1200, false, -0.1, -0.1, PreviewWay::Panned, 340, 230},
        PlacementCase{1600, 1200, false, 0, 0, PreviewWay::Panned, 500, 350},
        PlacementCase{600, 300, false, -0.1, -0.1, PreviewWay::Panned, -60, -130},
        PlacementCase{595, 900, false, -0.1, -0.1, PreviewWay::Panned, -61, 110},
        // Offsets no arrow reaches, read from a file: the origin stays within integers.
        PlacementCase{1600, 1200, false, NAN, NAN, PreviewWay::Panned, 0, 0},
        PlacementCase{1600, 1200, false, 1e300, -1e300, PreviewWay::Panned, 1 << 30, -(1 << 30)},
        PlacementCase{1600, 1200, false, INFINITY, -INFINITY, PreviewWay::Panned, 1 << 30,
                      -(1 << 30)}));

// 1600 by 1200 shrinks by 2.2, and 1600 / 2.2 truncates to the 727 copied width in the table.
TEST(PreviewPlacement, ShrinkFactorsAndSamplesTruncate)
{
    EXPECT_DOUBLE_EQ(PlacePreview(1600, 1200, 600, 500, true, 0, 0).factor, 2.2);
    EXPECT_EQ(ShrinkSource(3, 2.2), 6); // 6.6000000000000005
    // 726 * 2.2 is 1597.2, truncated to 1597.
    EXPECT_EQ(ShrinkSource(726, 2.2), 1597);
}

TEST(PreviewPlacement, TwoRightClicksRoundTheOffsetBelowTheDecimal)
{
    double offsetX = -0.1;
    EXPECT_TRUE(LowerPanOffset(offsetX));
    EXPECT_TRUE(LowerPanOffset(offsetX));
    EXPECT_EQ(offsetX, -0.30000000000000004);
    // Two steps leave the offset a hair below -0.3, so the origin 500 - 480.00000000000006 lands
    // just under 20 and becomes 19.
    EXPECT_EQ(PlacePreview(1600, 1200, 600, 500, false, offsetX, -0.1).x, 19);
}

TEST(PreviewPlacement, ArrowsStopAtTheBounds)
{
    // The step is repeated until it reports no move, and each offset reached is recorded, so the
    // vector lists every position an arrow press lands on.
    const auto steps = [](double offset, bool (*step)(double &)) {
        std::vector<double> reached;
        while (step(offset))
            reached.push_back(offset);
        return reached;
    };
    EXPECT_EQ(steps(-0.1, RaisePanOffset),
              (std::vector<double>{0.0, 0.1, 0.2, 0.30000000000000004, 0.4}));
    // Repeated additions of 0.1 from -0.4 miss zero by rounding, so the offset is not snapped to
    // tenths.
    EXPECT_EQ(steps(-0.4, RaisePanOffset)[3], -2.7755575615628914e-17);
    EXPECT_EQ(steps(-0.1, LowerPanOffset), (std::vector<double>{-0.2, -0.30000000000000004, -0.4}));
    double outside = 0.45;
    EXPECT_FALSE(RaisePanOffset(outside));
    // An offset beyond the bound can still step back toward it, but it cannot step further out.
    EXPECT_TRUE(LowerPanOffset(outside));
    double nan = std::nan("");
    EXPECT_FALSE(RaisePanOffset(nan));
    // A NaN offset refuses both directions, since comparisons with NaN are false.
    EXPECT_FALSE(LowerPanOffset(nan));
}

} // namespace
