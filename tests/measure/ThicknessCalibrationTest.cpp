#include "ThicknessCalibration.h"
#include "ChipEstimate.h"

#include <gtest/gtest.h>

namespace {

const ReelRecordTable::Params kFullReel{53.9, 178, 1.31, 4.0, 48.0, 0.9}; // 3001 chips

TEST(ThicknessCalibration, FindsTheThicknessWhoseCountIsNearestTheLabels)
{
    struct Case {
        int label;
        double preferred;
        double thickness;
        int count;
        bool withinTolerance;
    };
    const Case cases[] = {
        {3001, 5.00, 1.31, 3001, true}, // the record's own count gives its thickness back
        {3100, 1.00, 1.29, 3098, true}, // between two thicknesses: the nearer count
        {1, 1.00, 4.81, 827, false},    // 4.81 and 4.82 both give the fewest chips:
        {1, 5.00, 4.82, 827, false},    //   the one nearer the current thickness wins
        // 0.04 mm would come nearer, but no tape is that thin.
        {96064, 1.00, 0.05, 76974, false},
    };
    for (const Case &c : cases) {
        const CalibrationResult result = CalibrateChipThickness(kFullReel, c.label, c.preferred);
        ASSERT_TRUE(result.nearest) << c.label;
        EXPECT_DOUBLE_EQ(result.nearest->thickness, c.thickness) << c.label << " " << c.preferred;
        EXPECT_EQ(result.nearest->count, c.count) << c.label << " " << c.preferred;
        EXPECT_EQ(result.withinTolerance, c.withinTolerance) << c.label;
        ReelRecordTable::Params withFound = kFullReel;
        withFound[PARAM_CHIP_THICKNESS] = result.nearest->thickness;
        EXPECT_EQ(EstimateChipCount(withFound).estimate.count, result.nearest->count);
    }
}

TEST(ThicknessCalibration, AnswersOnlyWithinFivePercentOfTheLabel)
{
    // The most chips any thickness gives is 76974, at 0.05 mm: 4051 short of 81025 is within
    // 5 % of it (4051.25), 4052 short of 81026 is not.
    EXPECT_TRUE(CalibrateChipThickness(kFullReel, 81025, 1.0).withinTolerance);
    EXPECT_FALSE(CalibrateChipThickness(kFullReel, 81026, 1.0).withinTolerance);
}

TEST(ThicknessCalibration, ColumnsThatDescribeNoReelGiveNoThickness)
{
    ReelRecordTable::Params noPitch = kFullReel;
    noPitch[PARAM_CHIP_PITCH] = 0;
    const CalibrationResult result = CalibrateChipThickness(noPitch, 3001, 1.0);
    EXPECT_FALSE(result.nearest);
    EXPECT_EQ(result.reelFault.fault, ReelFault::NotPositive);
    EXPECT_EQ(result.reelFault.column, PARAM_CHIP_PITCH);
}

TEST(ThicknessCalibration, ThicknessIsTheValueTheFormReadsBack)
{
    // 1.29 as the form writes and reads it, not 129 * 0.01.
    EXPECT_EQ(CalibrateChipThickness(kFullReel, 3100, 1.0).nearest->thickness, 1.29);
}

} // namespace
