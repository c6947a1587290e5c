// The period of a row of grey levels as a ray across the layers samples it: found on light bands
// and on thin glints, over glare and beside a window's edge; refused where the row repeats
// faster than the shortest period asked for, over part of its length only, or not at all.

#include "ProfilePeriod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kLength = 600;
constexpr double kShortest = 3.75; // 2.5 photo pixels at 1.5 samples to the pixel
constexpr double kLongest = 96;

// Bands `duty` of each period wide, `contrast` grey levels above the rest, from sample `from`
// to sample `to`; noise of 2 grey levels throughout.
std::vector<double> Bands(double period, double duty, double contrast, std::size_t from = 0,
                          std::size_t to = kLength)
{
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 2);
    std::vector<double> row(kLength);
    for (std::size_t i = 0; i < kLength; ++i) {
        const double phase = std::fmod(double(i) / period, 1.0);
        const bool band = i >= from && i < to && phase < duty;
        row[i] = 60 + (band ? contrast : 0) + noise(random);
    }
    return row;
}

struct RowCase {
    const char *name;
    std::function<std::vector<double>()> row;
    std::optional<double> period; // nothing where the row must be refused
};

void PrintTo(const RowCase &c, std::ostream *out)
{
    *out << c.name;
}

class ProfilePeriodOf : public testing::TestWithParam<RowCase> {};

TEST_P(ProfilePeriodOf, ARow)
{
    const auto found = FindProfilePeriod(GetParam().row(), kShortest, kLongest);
    if (!GetParam().period) {
        EXPECT_FALSE(found) << "found " << found->samples;
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_NEAR(found->samples, *GetParam().period, 0.005 * *GetParam().period);
    EXPECT_LT(found->mismatch, MAX_PROFILE_MISMATCH);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProfilePeriodOf,
    testing::Values(
        RowCase{"light_bands", [] { return Bands(10.3, 0.65, 30); }, 10.3},
        // Thin glints have harmonics as strong as their period; the period is still theirs.
        RowCase{"thin_glints", [] { return Bands(17.7, 0.12, 60); }, 17.7},
        RowCase{"bands_over_glare",
                [] {
                    std::vector<double> row = Bands(8.6, 0.5, 25);
                    for (std::size_t i = 0; i < row.size(); ++i)
                        row[i] += 90 * std::exp(-std::pow((double(i) - 200) / 120, 2));
                    return row;
                },
                8.6},
        // The flange beside a window: a tenth of the row far lighter than the rings.
        RowCase{"bands_beside_a_plateau",
                [] {
                    std::vector<double> row = Bands(12.2, 0.65, 30);
                    for (std::size_t i = 0; i < kLength / 10; ++i)
                        row[i] = 200;
                    return row;
                },
                12.2},
        // Rings finer than asked for repeat at twice their period too: neither is taken.
        RowCase{"bands_finer_than_the_shortest", [] { return Bands(2.9, 0.5, 30); }, std::nullopt},
        // A label's lines of print over the outer third, the tape plain elsewhere.
        RowCase{"print_over_a_third", [] { return Bands(15, 0.3, 150, 2 * kLength / 3, kLength); },
                std::nullopt},
        RowCase{"noise_alone", [] { return Bands(10, 0, 0); }, std::nullopt}),
    [](const testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });

} // namespace
