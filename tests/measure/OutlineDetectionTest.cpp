// The reel's outlines found on drawn photos that carry what real ones do: each hard case alone,
// then all together under a close tilted camera. Found outlines must measure the reel as a
// careful hand would; what is not there must not be found.

#include "OutlineDetection.h"
#include "ReelPhoto.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

namespace {

struct DetectionCase {
    const char *name;
    std::function<void(ReelScene &)> setUp;
};

void PrintTo(const DetectionCase &c, std::ostream *out)
{
    *out << c.name;
}

ReelScene PhoneScene()
{
    ReelScene scene;
    scene.width = 1200;
    scene.height = 900;
    scene.centre = {610, 440};
    scene.pixelsPerMm = 4.2;
    scene.blurPixels = 1;
    scene.noise = 2;
    return scene;
}

class OutlineDetection : public testing::TestWithParam<DetectionCase> {};

TEST_P(OutlineDetection, FindsTheThreeOutlinesAndMeasuresTheReel)
{
    ReelScene scene = PhoneScene();
    GetParam().setUp(scene);
    const FoundOutlines found = FindReelOutlines(RenderReelPhoto(scene));
    ReelPoints points;
    for (std::size_t o = 0; o < found.size(); ++o) {
        ASSERT_TRUE(found[o].Found()) << "outline " << o;
        EXPECT_GE(found[o].support, MIN_OUTLINE_SUPPORT);
        points[o] = found[o].points;
    }
    const MeasureResult result = MeasureReel(points, scene.flangeMm);
    ASSERT_TRUE(std::holds_alternative<ReelMeasurement>(result));
    const auto &m = std::get<ReelMeasurement>(result);
    const double side = (scene.rollMm - scene.hubMm) / 2;
    EXPECT_NEAR(m.hubMm, scene.hubMm, 0.01 * scene.hubMm);
    EXPECT_NEAR(m.sideMm, side, std::max(0.01 * side, 0.1));
}

INSTANTIATE_TEST_SUITE_P(
    HardCases, OutlineDetection,
    testing::Values(
        DetectionCase{"plain", [](ReelScene &) {}},
        DetectionCase{"label_across_the_roll", [](ReelScene &s) { s.label = true; }},
        DetectionCase{"glare", [](ReelScene &s) { s.glare = true; }},
        DetectionCase{"holes_and_windows", [](ReelScene &s) { s.holes = true; }},
        DetectionCase{"bore_and_keyway", [](ReelScene &s) { s.boreMm = 13; }},
        DetectionCase{"lip_inside_the_rim", [](ReelScene &s) { s.rimBand = true; }},
        DetectionCase{"bench_edge", [](ReelScene &s) { s.benchEdge = true; }},
        DetectionCase{"blur_noise_and_jpeg_blocks",
                      [](ReelScene &s) {
                          s.blurPixels = 3;
                          s.noise = 6;
                          s.jpegBlocks = true;
                      }},
        DetectionCase{"close_camera_tilted_20_degrees",
                      [](ReelScene &s) {
                          s.tiltDegrees = 20;
                          s.cameraMm = 300;
                      }},
        DetectionCase{"nearly_empty", [](ReelScene &s) { s.rollMm = 64; }},
        DetectionCase{"full", [](ReelScene &s) { s.rollMm = 172; }},
        DetectionCase{"thirteen_inch_reel",
                      [](ReelScene &s) {
                          s.flangeMm = 330;
                          s.rollMm = 260;
                          s.hubMm = 100;
                          s.pixelsPerMm = 2.4;
                      }},
        DetectionCase{"everything_at_once",
                      [](ReelScene &s) {
                          s.boreMm = 13;
                          s.label = s.glare = s.holes = s.rimBand = s.benchEdge = true;
                          s.jpegBlocks = true;
                          s.noise = 3;
                          s.tiltDegrees = 18;
                          s.cameraMm = 350;
                      }}),
    [](const testing::TestParamInfo<DetectionCase> &info) { return std::string(info.param.name); });

// A photo with no reel on it, only a bench and its edge, finds nothing to measure.
TEST(OutlineDetectionRefuses, APhotoWithNoReel)
{
    ReelScene scene = PhoneScene();
    scene.flangeMm = scene.rollMm = scene.hubMm = 0;
    scene.benchEdge = true;
    scene.noise = 4;
    for (const FoundOutline &outline : FindReelOutlines(RenderReelPhoto(scene)))
        EXPECT_FALSE(outline.Found());
}

// An empty reel has no roll: the flange and the hub are found, the roll is not.
TEST(OutlineDetectionRefuses, ARollThatIsNotThere)
{
    ReelScene scene = PhoneScene();
    scene.rollMm = scene.hubMm;
    const FoundOutlines found = FindReelOutlines(RenderReelPhoto(scene));
    EXPECT_TRUE(found[0].Found());
    EXPECT_FALSE(found[1].Found());
}

// A hub too small to tell from a bore is not taken for one, and then no roll is chosen either;
// given by the user, the hub is kept as it is and the roll is found around it.
TEST(OutlineDetectionGiven, AGivenHubLetsTheRollBeFound)
{
    ReelScene scene = PhoneScene();
    scene.hubMm = 22;
    const GreyImage photo = RenderReelPhoto(scene);
    ASSERT_FALSE(FindReelOutlines(photo)[1].Found());

    std::vector<Point> hubPoints;
    for (int i = 0; i < 8; ++i)
        hubPoints.push_back(ReelPointInPhoto(scene, scene.hubMm / 2, i * std::numbers::pi / 4));
    GivenOutlines given;
    given[2] = FitOutline(hubPoints).outline;
    const FoundOutlines found = FindReelOutlines(photo, given);
    ASSERT_TRUE(found[0].Found());
    ASSERT_TRUE(found[1].Found());
    EXPECT_FALSE(found[2].Found()); // the given hub stays the user's
    const auto measured = MeasureReel({found[0].points, found[1].points, hubPoints}, scene.flangeMm);
    ASSERT_TRUE(std::holds_alternative<ReelMeasurement>(measured));
    EXPECT_NEAR(std::get<ReelMeasurement>(measured).rollMm, scene.rollMm, 0.01 * scene.rollMm);
}

// A nearly empty reel seen close and tilted, with everything at once: the hub's edge and the
// roll's, 6 % apart, stand among rings of the lip, the label and the glare; the hub is the one
// the whole circumference backs and the roll lies just beyond it, not at the flange's lip.
TEST(OutlineDetectionHub, ANearlyEmptyReelAmongManyRingsNearItsHub)
{
    ReelScene scene;
    scene.width = 3000;
    scene.height = 2250;
    scene.hubMm = 80;
    scene.rollMm = 84.6;
    scene.pixelsPerMm = 0.8 * scene.height / scene.flangeMm;
    scene.centre = {1531.3, 1107.3};
    scene.blurPixels = 2;
    scene.noise = 3;
    scene.boreMm = 13;
    scene.tiltDegrees = 20;
    scene.cameraMm = 1.6 * scene.flangeMm;
    scene.label = scene.glare = scene.holes = scene.rimBand = scene.benchEdge = true;
    scene.jpegBlocks = true;
    const FoundOutlines found = FindReelOutlines(RenderReelPhoto(scene));
    ReelPoints points;
    for (std::size_t o = 0; o < found.size(); ++o)
        points[o] = found[o].points;
    const MeasureResult result = MeasureReel(points, scene.flangeMm);
    ASSERT_TRUE(std::holds_alternative<ReelMeasurement>(result));
    const auto &m = std::get<ReelMeasurement>(result);
    EXPECT_NEAR(m.hubMm, scene.hubMm, 0.01 * scene.hubMm);
    EXPECT_NEAR(m.sideMm, (scene.rollMm - scene.hubMm) / 2, 0.1);
}

} // namespace
