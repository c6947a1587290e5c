#include "NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FixedCase {
    double value;
    int decimals;
    const char *text;
};

void PrintTo(const FixedCase &c, std::ostream *out)
{
    *out << c.value << " to " << c.decimals << " places as " << c.text;
}

class FormatFixedCase : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedCase, WritesTheText)
{
    EXPECT_EQ(FormatFixed(GetParam().value, GetParam().decimals, 5), GetParam().text);
}

const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rules, FormatFixedCase,
    testing::Values(
        // Halves away from zero, from the 17-digit decimal form.
        FixedCase{0.125, 2, " 0.13"}, FixedCase{2.5, 0, "    3"}, FixedCase{3.5, 0, "    4"},
        FixedCase{0.895, 2, " 0.90"}, FixedCase{-0.125, 2, "-0.13"}, FixedCase{-2.5, 0, "   -3"},
        FixedCase{1.005, 2, " 1.00"}, FixedCase{0.5, 0, "    1"},
        FixedCase{0.49999999999999994, 0, "    0"},
        // Padding to five, never cut.
        FixedCase{53.9, 2, "53.90"}, FixedCase{1.31, 2, " 1.31"},
        FixedCase{149.79999999999998, 2, "149.80"}, FixedCase{12001.884763662, 0, "12002"},
        FixedCase{123456.5, 0, "123457"}, FixedCase{0.0, 2, " 0.00"}, FixedCase{-0.0, 2, " 0.00"},
        FixedCase{-0.001, 2, "-0.00"}, FixedCase{0.004, 2, " 0.00"}, FixedCase{0.005, 2, " 0.01"},
        FixedCase{99.995, 2, "100.00"}, FixedCase{9.9999, 0, "   10"},
        FixedCase{1e-300, 2, " 0.00"},
        // Beyond the 17th significant digit only zeros.
        FixedCase{1e20, 0, "100000000000000000000"},
        FixedCase{123456789012345678.0, 2, "123456789012345680.00"}, FixedCase{kInf, 0, "  inf"},
        FixedCase{-kInf, 2, " -inf"},
        FixedCase{std::numeric_limits<double>::quiet_NaN(), 2, "  nan"}));

TEST(FormatInteger, WritesPlainSignedDecimal)
{
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(-6141), "-6141");
    EXPECT_EQ(FormatInteger(-2147483647 - 1), "-2147483648");
}

// What the form holds once a value is written into it: the written text read back, halves away
// from zero as the form writes them, so a count from it is the count 数える gives.
TEST(RoundAsTheFormHolds, GivesTheValueOfTheTextWritten)
{
    EXPECT_EQ(RoundAsTheFormHolds(0.125, 2), 0.13);
    EXPECT_EQ(RoundAsTheFormHolds(53.899999, 2), 53.9);
    EXPECT_EQ(RoundAsTheFormHolds(12001.5, 0), 12002);
    EXPECT_EQ(RoundAsTheFormHolds(-0.001, 2), -0.0);
    EXPECT_EQ(RoundAsTheFormHolds(kInf, 2), kInf);
}

} // namespace
