/*
 * Checks ReadMeasurement, which turns typed text into an optional double. Each accepted text must
 * give exactly the tabled value, down to the sign of zero, and each refused text must give no
 * value at all. Blanks, a trailing mm, exponents, full-width digits and signs and ideographic
 * spaces are accepted. Commas, hex, inf, nan, line breaks and a partial unit are refused, and a
 * German numeric locale must not turn a comma into a decimal point.
 */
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

void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << '"' << c.text << '"';
}

class MeasurementNumber : public testing::TestWithParam<ReadCase> {};

TEST_P(MeasurementNumber, ReadsTheWholeTextAsOneNumber)
{
    const std::optional<double> value = ReadMeasurement(GetParam().text);
    // Asserting first stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(value) << '"' << GetParam().text << '"';
    EXPECT_EQ(*value, GetParam().value) << '"' << GetParam().text << '"';
    // Equality treats -0.0 and 0.0 as the same, so the sign bit is compared on its own; the "-0"
    // case rests on this.
    EXPECT_EQ(std::signbit(*value), std::signbit(GetParam().value)) << GetParam().text;
}

// Out-of-range exponents read as infinity ("1e999") or as zero ("1e-400") and are not refused.
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rules, MeasurementNumber,
    testing::Values(ReadCase{"53.90", 53.9}, ReadCase{"149.80", 149.8}, ReadCase{" 4.00", 4.0},
                    ReadCase{" 1.31", 1.31}, ReadCase{"\t 4 \t", 4.0}, ReadCase{"12.5mm", 12.5},
                    ReadCase{"12.5 mm ", 12.5}, ReadCase{"2E+1", 20.0}, ReadCase{"1e-1", 0.1},
                    ReadCase{".5", 0.5}, ReadCase{"4.", 4.0}, ReadCase{"-0", -0.0},
                    ReadCase{"+7", 7.0}, ReadCase{"-0.7", -0.7}, ReadCase{"1e999", kInf},
                    ReadCase{"-1e999", -kInf}, ReadCase{"1e-400", 0.0}, ReadCase{"0.895", 0.895},
                    // Full-width, as an input method types in full-width mode.
                    ReadCase{"６０", 60.0}, ReadCase{"１．３１", 1.31}, ReadCase{"－０．５", -0.5},
                    ReadCase{"−2", -2.0}, ReadCase{"＋７", 7.0}, ReadCase{"１ｅ２", 100.0},
                    ReadCase{"１Ｅ－１", 0.1}, ReadCase{"\u3000\u3000４８", 48.0},
                    ReadCase{"１２．５ｍｍ", 12.5}));

class NoMeasurementNumber : public testing::TestWithParam<const char *> {};

TEST_P(NoMeasurementNumber, IsRefused)
{
    // The optional's truth tests for absence, so any value at all, even 0, would fail these cases.
    EXPECT_FALSE(ReadMeasurement(GetParam())) << '"' << GetParam() << '"';
}

INSTANTIATE_TEST_SUITE_P(Rules, NoMeasurementNumber,
                         testing::Values("", " ", "abc", "1,5", "0,7", "1d2", "1D-1", "0x10", "4e",
                                         "1e+", "1.5ex", ",", ".", "+", "-", "-.e5", "inf", "nan",
                                         "1.2.3", "- 7", "1 2", "12.5m", "mm", "4\n", "\n4",
                                         "12mm5", "１，５", "１、５", "一"));

TEST(ReadMeasurement, IgnoresTheLocaleDecimalSeparator)
{
    // setup.sh installs the locale; Windows names it its own way.
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") ||
                std::setlocale(LC_NUMERIC, "German_Germany.1252"));
    // The comma stays refused and the point stays accepted under a locale whose decimal separator
    // is a comma.
    EXPECT_FALSE(ReadMeasurement("1,5"));
    EXPECT_EQ(ReadMeasurement("2.5"), 2.5);
    // The numeric locale is process-wide, so it is set back to "C" for the tests that run after
    // this one.
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace
