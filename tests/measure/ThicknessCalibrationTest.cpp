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
    };
    const Case cases[] = {
        {3001, 5.00, 1.31, 3001},    // the record's own count gives its thickness back
        {3100, 1.00, 1.29, 3098},    // between two thicknesses: the nearer count
        {1, 1.00, 4.81, 827},        // 4.81 and 4.82 both give the fewest chips:
        {1, 5.00, 4.82, 827},        //   the one nearer the current thickness wins
        {1000000, 1.00, 0.48, 8029}, // thinner tapes stop at 100 turns and count less
    };
    for (const Case &c : cases) {
        const ThicknessCalibration found = CalibrateChipThickness(kFullReel, c.label, c.preferred);
        EXPECT_DOUBLE_EQ(found.thickness, c.thickness) << c.label << " " << c.preferred;
        EXPECT_EQ(found.count, c.count) << c.label << " " << c.preferred;
        ReelRecordTable::Params withFound = kFullReel;
        withFound[PARAM_CHIP_THICKNESS] = found.thickness;
        EXPECT_EQ(EstimateChipCount(withFound).count, found.count);
    }
}

TEST(ThicknessCalibration, ThicknessIsTheValueTheFormReadsBack)
{
    // 1.29 as the form writes and reads it, not 129 * 0.01.
    EXPECT_EQ(CalibrateChipThickness(kFullReel, 3100, 1.0).thickness, 1.29);
}

} // namespace
