#include "MeasurementText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

struct ReadCase {
    const char *text;
    double value;
};

class ReadMeasurementCase : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadMeasurementCase, ReadsTheLongestDecimalPrefix)
{
    const double value = ReadMeasurement(GetParam().text);
    EXPECT_EQ(value, GetParam().value) << '"' << GetParam().text << '"';
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value)) << GetParam().text;
}

const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rules, ReadMeasurementCase,
    testing::Values(ReadCase{"53.90", 53.9}, ReadCase{"149.80", 149.8}, ReadCase{" 1.31", 1.31},
                    ReadCase{"\t\r\n\v\f 4", 4.0}, ReadCase{"12.5mm", 12.5}, ReadCase{"1,5", 1.0},
                    ReadCase{"1d2", 100.0}, ReadCase{"1D-1", 0.1}, ReadCase{"2E+1", 20.0},
                    ReadCase{"1e", 1.0}, ReadCase{"1e+", 1.0}, ReadCase{"1.5ex", 1.5},
                    ReadCase{"", 0.0}, ReadCase{"abc", 0.0}, ReadCase{",", 0.0}, ReadCase{".", 0.0},
                    ReadCase{"+", 0.0}, ReadCase{"-.e5", 0.0}, ReadCase{"inf", 0.0},
                    ReadCase{"nan", 0.0}, ReadCase{"0x10", 0.0}, ReadCase{".5", 0.5},
                    ReadCase{"5.", 5.0}, ReadCase{"1.2.3", 1.2}, ReadCase{"-0", -0.0},
                    ReadCase{"+7", 7.0}, ReadCase{"- 7", 0.0}, ReadCase{"1e999", kInf},
                    ReadCase{"-1e999", -kInf}, ReadCase{"1e-999", 0.0}, ReadCase{"0.895", 0.895},
                    // Full-width, as an input method types in full-width mode.
                    ReadCase{"６０", 60.0}, ReadCase{"４", 4.0}, ReadCase{"１．３１", 1.31},
                    ReadCase{"－０．５", -0.5}, ReadCase{"−2", -2.0}, ReadCase{"＋７", 7.0},
                    ReadCase{"１ｅ２", 100.0}, ReadCase{"１Ｅ－１", 0.1}, ReadCase{"２ｄ１", 20.0},
                    ReadCase{"1Ｄ1", 10.0}, ReadCase{"\u3000\u3000４８", 48.0},
                    ReadCase{"１２．５ｍｍ", 12.5}, ReadCase{"１，５", 1.0},
                    ReadCase{"１、５", 1.0}, ReadCase{"一", 0.0}));

TEST(ReadMeasurement, IgnoresTheLocaleDecimalSeparator)
{
    // setup.sh installs the locale.
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"));
    EXPECT_EQ(ReadMeasurement("1,5"), 1.0);
    EXPECT_EQ(ReadMeasurement("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace
