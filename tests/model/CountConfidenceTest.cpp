// What a measured count may say of itself: the flange sizes reels are made in, and the counts a
// range of column 4 gives, which are two where it crosses a whole turn.

#include "ChipEstimate.h"
#include "CountsOverSide.h"
#include "StandardFlanges.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(StandardFlanges, WithinTwoMillimetresOfAReelSize)
{
    struct Case {
        double mm;
        bool standard;
    };
    for (const Case c : {Case{178, true}, Case{176, true}, Case{180, true}, Case{180.01, false},
                         Case{175.99, false}, Case{254, true}, Case{330, true}, Case{381.5, true},
                         Case{149.8, false}, Case{0, false}, Case{300, false}})
        EXPECT_EQ(IsStandardFlange(c.mm), c.standard) << c.mm;
}

// 60 178 1.0 4 41.0 0.9 winds 41 turns, 41.01 a 42nd.
TEST(CountsOverSide, TwoWhereTheRangeCrossesAWholeTurn)
{
    const ReelRecordTable::Params param = {60, 178, 1.0, 4, 41.0, 0.9};
    ASSERT_EQ(EstimateChipCount(param).estimate.count, 3273);
    EXPECT_EQ(CountsOverSide(param, 40.95, 41.05), (std::vector<int>{3273, 3386}));
    EXPECT_EQ(CountsOverSide(param, 40.5, 40.9), (std::vector<int>{3273}));
    EXPECT_EQ(CountsOverSide(param, 41.0, 41.0), (std::vector<int>{3273}));
    // Only values that describe a reel count.
    ReelRecordTable::Params noPitch = param;
    noPitch[PARAM_CHIP_PITCH] = 0;
    EXPECT_TRUE(CountsOverSide(noPitch, 40, 42).empty());
}

} // namespace
