// The rims of a reel at their depths, seen by a phone's camera close to it: the hub's end proud
// of the flange, the tape's face behind it. The flange's outline sets the scale, so the
// measurement is right only once each rim is corrected for its depth.

#include "ReelMeasurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace {

struct DepthCase {
    const char *name;
    double flangeMm;
    double hubMm;
    double rollMm;
    double cameraMm; // from the camera to the reel's centre
    double tiltDegrees;
    bool depthDominates; // taken as one plane, the rims would be off by over 1 % of column 4
};

void PrintTo(const DepthCase &c, std::ostream *out)
{
    *out << c.name;
}

constexpr double kFocal35mm = 26;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// The rim of radius `radiusMm` lying `depthMm` behind the flange's outer face, as a pinhole
// camera with the photo's focal length sees it, the reel turned about the photo's horizontal
// axis.
std::vector<Point> Rim(const DepthCase &c, double radiusMm, double depthMm)
{
    const double focalPixels = kFocal35mm * std::hypot(kWidth, kHeight) / 43.2666;
    const double tilt = c.tiltDegrees * std::numbers::pi / 180;
    std::vector<Point> points;
    for (int i = 0; i < 48; ++i) {
        const double angle = 2 * std::numbers::pi * i / 48;
        const double x = radiusMm * std::cos(angle);
        const double y = radiusMm * std::sin(angle) * std::cos(tilt) - depthMm * std::sin(tilt);
        const double z = c.cameraMm + radiusMm * std::sin(angle) * std::sin(tilt) +
                         depthMm * std::cos(tilt);
        points.push_back({kWidth / 2.0 + focalPixels * x / z, kHeight / 2.0 + focalPixels * y / z});
    }
    return points;
}

ReelPoints RimsAtNominalDepths(const DepthCase &c)
{
    return {Rim(c, c.flangeMm / 2, 0), Rim(c, c.rollMm / 2, NOMINAL_REEL_DEPTHS.TapeDepthMm()),
            Rim(c, c.hubMm / 2, NOMINAL_REEL_DEPTHS.HubDepthMm())};
}

class ReelDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(ReelDepth, CorrectsEachRimForItsDepthWhereTheFocalLengthIsKnown)
{
    const DepthCase &c = GetParam();
    const double trueSide = (c.rollMm - c.hubMm) / 2;
    const MeasureResult result =
        MeasureReel(RimsAtNominalDepths(c), c.flangeMm, CameraView{kFocal35mm, kWidth, kHeight});
    ASSERT_TRUE(std::holds_alternative<ReelMeasurement>(result));
    const auto &m = std::get<ReelMeasurement>(result);
    ASSERT_TRUE(m.cameraMm);
    EXPECT_NEAR(*m.cameraMm, c.cameraMm, 0.02 * c.cameraMm);
    EXPECT_EQ(m.focal35mm, kFocal35mm);
    EXPECT_NEAR(m.hubMm, c.hubMm, 0.002 * c.hubMm);
    // Well within a stock room's max(1 %, 0.1 mm).
    EXPECT_NEAR(m.sideMm, trueSide, std::max(0.01 * trueSide, 0.03));
    EXPECT_LE(m.sideLowMm, trueSide);
    EXPECT_GE(m.sideHighMm, trueSide);
    EXPECT_EQ(std::abs(m.flatSideMm - trueSide) > 0.01 * trueSide, c.depthDominates);
    EXPECT_EQ(m.DepthDominates(), c.depthDominates);

    // A photo that tells no focal length is measured flat, as before.
    const auto flat = std::get<ReelMeasurement>(MeasureReel(RimsAtNominalDepths(c), c.flangeMm));
    EXPECT_FALSE(flat.cameraMm);
    EXPECT_FALSE(flat.focal35mm);
    EXPECT_EQ(flat.sideMm, m.flatSideMm);
    // Exact points still leave a photo pixel each way on every rim.
    const double pixel =
        std::sqrt(2) * flat.mmPerPixel + flat.sideMm / flat.outlines[0].semiMajor;
    EXPECT_NEAR(flat.sideHighMm - flat.sideMm, pixel, 1e-9);
    EXPECT_NEAR(flat.sideMm - flat.sideLowMm, pixel, 1e-9);
    EXPECT_FALSE(flat.DepthDominates());
}

INSTANTIATE_TEST_SUITE_P(
    Reels, ReelDepth,
    testing::Values(DepthCase{"NearlyEmpty7InchClose", 178, 60, 64, 266, 15, true},
                    DepthCase{"HalfFull7InchStraightOn", 178, 60, 120, 300, 0, true},
                    DepthCase{"Full13InchTilted", 330, 100, 320, 480, 25, false}),
    [](const testing::TestParamInfo<DepthCase> &info) { return info.param.name; });

} // namespace
