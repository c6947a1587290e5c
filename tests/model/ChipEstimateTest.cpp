#include "ChipEstimate.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

struct EstimateCase {
    double p0, p2, p3, p4, p5;
    const char *text;
};

// Column 1 plays no part, so it is left at zero.
ReelRecordTable::Params Params(const EstimateCase &c)
{
    return {c.p0, 0.0, c.p2, c.p3, c.p4, c.p5};
}

class ChipEstimateExample : public testing::TestWithParam<EstimateCase> {};

TEST_P(ChipEstimateExample, GivesTheResultText)
{
    EXPECT_EQ(FormatChipEstimate(EstimateChipCount(Params(GetParam()))), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ChipEstimateExample,
    testing::Values(EstimateCase{53.9, 1.31, 4.0, 48.0, 0.895, "3000 (12002mm,37step)"},
                    EstimateCase{53.9, 1.31, 4.0, 48.0, 0.9, "3001 (12004mm,37step)"},
                    EstimateCase{53.9, 1.31, 4.0, 48.0, 0.0, "2894 (11578mm,37step)"},
                    EstimateCase{53.9, 1.31, 4.0, 48.0, 1.0, "3012 (12052mm,37step)"},
                    EstimateCase{53.9, 1.31, 4.0, 48.0, 1.5, "3072 (12289mm,37step)"},
                    EstimateCase{53.9, 0.0, 4.0, 48.0, 0.9, "4229 (16916mm,101step)"},
                    EstimateCase{53.9, 1.31, 4.0, 0.0, 0.9, "39 (  160mm,1step)"},
                    EstimateCase{0.0, 0.5, 1.0, 50.0, 1.0, "15865 (15865mm,100step)"},
                    EstimateCase{0.0, 0.5, 1.0, 50.25, 1.0, "15865 (15865mm,101step)"},
                    EstimateCase{53.9, -1.31, 4.0, 48.0, 0.9, "-6141 (-24568mm,101step)"}));

TEST(ChipEstimate, DefaultRecordSumsToTheDocumentedLength)
{
    const ChipEstimate estimate = EstimateChipCount({53.9, 149.8, 1.31, 4.0, 48.0, 0.895});
    EXPECT_EQ(estimate.steps, 37);
    EXPECT_NEAR(estimate.length, 12001.884763662, 1e-6);
    EXPECT_EQ(estimate.count, 3000);
}

TEST(ChipEstimate, CountOutsideTheIntegerRangeIsTheSmallestInteger)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Pitch 0: infinite quotient; pitch 0 with length 0: NaN; a huge count overflows.
    EXPECT_EQ(EstimateChipCount({53.9, 0, 1.31, 0.0, 48.0, 0.9}).count, INT_MIN);
    EXPECT_EQ(EstimateChipCount({0.0, 0, 0.0, 0.0, 0.0, 0.0}).count, INT_MIN);
    EXPECT_EQ(EstimateChipCount({53.9, 0, 1.31, 1e-9, 48.0, 0.9}).count, INT_MIN);
    EXPECT_EQ(FormatChipEstimate(EstimateChipCount({53.9, 0, 1.31, 0.0, 48.0, 0.9})),
              "-2147483648 (12004mm,37step)");
    EXPECT_EQ(EstimateChipCount({inf, 0, 1.0, 1.0, 1.0, 1.0}).count, INT_MIN);
}

TEST(ChipEstimate, InfiniteAndNanLengthsAreSpelledOut)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatChipEstimate(EstimateChipCount({inf, 0, 1.0, 1.0, 1.0, 1.5})),
              "-2147483648 (  infmm,1step)");
    EXPECT_EQ(FormatChipEstimate(EstimateChipCount({-inf, 0, 1.0, 1.0, 1.0, 1.5})),
              "-2147483648 ( -infmm,1step)");
    // A NaN limit is never reached, so the loop runs to its cap.
    EXPECT_EQ(FormatChipEstimate(EstimateChipCount({inf, 0, 1.31, 4.0, -inf, 0.9})),
              "-2147483648 (  nanmm,101step)");
}

} // namespace
