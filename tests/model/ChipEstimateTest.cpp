#include "ChipEstimate.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct EstimateCase {
    double p0, p2, p3, p4, p5;
    const char *text;
};

void PrintTo(const EstimateCase &c, std::ostream *out)
{
    *out << c.text;
}

// Column 1 plays no part in the count, so it is left at zero.
ReelRecordTable::Params Params(const EstimateCase &c)
{
    return {c.p0, 0.0, c.p2, c.p3, c.p4, c.p5};
}

class ChipEstimateExample : public testing::TestWithParam<EstimateCase> {};

TEST_P(ChipEstimateExample, GivesTheResultText)
{
    const ReelEstimate result = EstimateChipCount(Params(GetParam()));
    ASSERT_TRUE(result.DescribesReel());
    EXPECT_EQ(FormatChipEstimate(result.estimate), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ChipEstimateExample,
    testing::Values(EstimateCase{53.9, 1.31, 4.0, 48.0, 0.895, "3000 (12002mm,37step)"},
                    EstimateCase{53.9, 1.31, 4.0, 48.0, 0.9, "3001 (12004mm,37step)"},
                    EstimateCase{53.9, 1.31, 4.0, 48.0, 0.0, "2894 (11578mm,37step)"},
                    EstimateCase{53.9, 1.31, 4.0, 48.0, 1.0, "3012 (12052mm,37step)"},
                    EstimateCase{53.9, 1.31, 4.0, 0.0, 0.9, "39 (  160mm,1step)"},
                    // Exactly 100 turns, then one more: the count goes on past the old cap.
                    EstimateCase{0.0, 0.5, 1.0, 50.0, 1.0, "15865 (15865mm,100step)"},
                    EstimateCase{0.0, 0.5, 1.0, 50.25, 1.0, "16182 (16182mm,101step)"},
                    // A full 13-inch reel of thin tape.
                    EstimateCase{100.0, 0.6, 2.0, 110.0, 0.5, "60732 (121465mm,184step)"},
                    // The most turns a reel may have.
                    EstimateCase{0.0, 0.5, 10.0, 50000.0, 1.0,
                                 "1570810707 (15708107079mm,100000step)"}));

TEST(ChipEstimate, DefaultRecordSumsToTheDocumentedLength)
{
    const ReelEstimate result = EstimateChipCount({53.9, 149.8, 1.31, 4.0, 48.0, 0.895});
    EXPECT_EQ(result.estimate.steps, 37);
    EXPECT_NEAR(result.estimate.length, 12001.884763662, 1e-6);
    EXPECT_EQ(result.estimate.count, 3000);
}

struct FaultCase {
    ReelRecordTable::Params param;
    ReelFault fault;
    int column;
};

void PrintTo(const FaultCase &c, std::ostream *out)
{
    for (double value : c.param)
        *out << value << ' ';
}

class ValuesThatDescribeNoReel : public testing::TestWithParam<FaultCase> {};

TEST_P(ValuesThatDescribeNoReel, NameTheRuleTheyBreak)
{
    const ReelEstimate result = EstimateChipCount(GetParam().param);
    EXPECT_EQ(result.fault, GetParam().fault);
    EXPECT_EQ(result.column, GetParam().column);
    EXPECT_FALSE(result.DescribesReel());
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Rule, ValuesThatDescribeNoReel,
    testing::Values(
        // What a thickness of 「abc」, 「0,7」 or 「0」 and of 「-0.7」 used to be counted as.
        FaultCase{{53.9, 149.8, 0.0, 4.0, 48.0, 0.9}, ReelFault::NotPositive, 2},
        FaultCase{{53.9, 149.8, -0.7, 4.0, 48.0, 0.9}, ReelFault::NotPositive, 2},
        FaultCase{{53.9, 149.8, 1.31, 0.0, 48.0, 0.9}, ReelFault::NotPositive, 3},
        FaultCase{{53.9, 149.8, 1.31, 4.0, 48.0, 1.5}, ReelFault::RatioOutOfRange, 5},
        FaultCase{{53.9, 149.8, 1.31, 4.0, 48.0, -0.1}, ReelFault::RatioOutOfRange, 5},
        FaultCase{{53.9, 149.8, 1.31, 4.0, 48.0, kNaN}, ReelFault::RatioOutOfRange, 5},
        FaultCase{{-1.0, 149.8, 1.31, 4.0, 48.0, 0.9}, ReelFault::Negative, 0},
        FaultCase{{kInf, 149.8, 1.31, 4.0, 48.0, 0.9}, ReelFault::Negative, 0},
        FaultCase{{53.9, kNaN, 1.31, 4.0, 48.0, 0.9}, ReelFault::Negative, 1},
        FaultCase{{53.9, -149.8, 1.31, 4.0, 48.0, 0.9}, ReelFault::Negative, 1},
        FaultCase{{53.9, 149.8, kInf, 4.0, 48.0, 0.9}, ReelFault::NotPositive, 2},
        FaultCase{{53.9, 149.8, 1.31, 4.0, -48.0, 0.9}, ReelFault::Negative, 4},
        // The leftmost broken rule is named.
        FaultCase{{-1.0, 149.8, 0.0, 0.0, 48.0, 2.0}, ReelFault::Negative, 0},
        FaultCase{{0.0, 0.0, 0.5, 10.0, 50000.5, 1.0}, ReelFault::TooManyTurns, -1},
        // A hub too large for one turn to grow it never reaches its limit.
        FaultCase{{1e17, 0.0, 1e-3, 4.0, 50.0, 0.9}, ReelFault::TooManyTurns, -1},
        // A reel of 1e300 mm reaches its limit at once; only its count is beyond 32 bits.
        FaultCase{{1e300, 0.0, 1.0, 4.0, 0.0, 1.0}, ReelFault::CountOutOfRange, -1},
        FaultCase{{53.9, 149.8, 1.31, 1e-9, 48.0, 0.9}, ReelFault::CountOutOfRange, -1}));

} // namespace
