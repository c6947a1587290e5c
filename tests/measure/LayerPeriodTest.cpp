// The tape's layers measured on drawn photos whose rings have a known period: paper and
// embossed tape, straight on and tilted, close and distant, partly hidden, blurred, noisy and
// blocky; measured within 3 % or refused, and photos whose rings are too fine or absent refused.

#include "ConcentricConics.h"
#include "LayerPeriod.h"
#include "ReelPhoto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>

namespace {

// A phone's photo of a 7-inch reel, 4.2 photo pixels to the mm at its centre.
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

// The reel measured on its rims exactly, so that what is tested is the layers alone.
ReelMeasurement MeasuredOnItsRims(const ReelScene &scene)
{
    // Places 48 points on each rim, 7.5 degrees apart, in the order flange, roll, hub, which is
    // the order of the outlines used below.
    ReelPoints points;
    const double radii[] = {scene.flangeMm / 2, scene.rollMm / 2, scene.hubMm / 2};
    for (std::size_t o = 0; o < points.size(); ++o) {
        for (int i = 0; i < 48; ++i)
            points[o].push_back(ReelPointInPhoto(scene, radii[o], 2 * std::numbers::pi * i / 48));
    }
    // std::get throws if MeasureReel returns anything other than a ReelMeasurement, and that fails
    // the test.
    return std::get<ReelMeasurement>(MeasureReel(points, scene.flangeMm));
}

// A close tilted camera sees the reel's centre apart from both outlines' centres; the rays
// start from it, else they would cross the rings aslant.
TEST(LayerRays, StartFromTheReelsCentreAsTheCameraSeesIt)
{
    ReelScene scene = PhoneScene();
    scene.tiltDegrees = 30;
    scene.cameraMm = 250;
    const ReelMeasurement m = MeasuredOnItsRims(scene);
    // Outlines 0 and 2 are the flange's and the hub's.
    const auto centre = ConcentricCentre(m.outlines[0], m.outlines[2]);
    ASSERT_TRUE(centre);
    const Point truth = ReelPointInPhoto(scene, 0, 0);
    EXPECT_NEAR(centre->x, truth.x, 0.05);
    EXPECT_NEAR(centre->y, truth.y, 0.05);
    // The hub outline's own centre lies more than 2 px from the true centre in y, so the two
    // centres really differ here.
    EXPECT_GT(std::abs(m.outlines[2].centre.y - truth.y), 2);
}

struct LayerCase {
    const char *name;
    double pixels; // the layers' period at the reel's centre, along the tilt's axis
    std::function<void(ReelScene &)> setUp;
};

void PrintTo(const LayerCase &c, std::ostream *out)
{
    *out << c.name;
}

class LayerPeriodMeasured : public testing::TestWithParam<LayerCase> {};

TEST_P(LayerPeriodMeasured, WithinThreePercent)
{
    ReelScene scene = PhoneScene();
    // Converts the wanted period to millimetres: 5 px at 4.2 px/mm is about 1.19 mm.
    scene.layerMm = GetParam().pixels / scene.pixelsPerMm;
    // In every case below, setUp changes other scene settings but never layerMm, so the period in
    // pixels stays as named.
    GetParam().setUp(scene);
    const ReelMeasurement measurement = MeasuredOnItsRims(scene);
    const LayerResult result = MeasureLayerPeriod(RenderReelPhoto(scene), measurement);
    const auto *refused = std::get_if<LayerRefused>(&result);
    // gtest builds the streamed message only when the assertion fails, so refused is dereferenced
    // only when it is not null.
    ASSERT_FALSE(refused) << "refused: " << static_cast<int>(refused->reason) << ", "
                          << refused->rays << " rays, " << refused->pixels << " px, spread "
                          << refused->spreadShare;
    const auto &period = std::get<LayerPeriod>(result);
    // Within 3 %: for 5 px, about 1.19 mm ± 0.036 mm.
    EXPECT_NEAR(period.layerMm, scene.layerMm, 0.03 * scene.layerMm) << period.rays << " rays";
    // The rays' spread must stay within MAX_LAYER_SPREAD of the period, and at least
    // MIN_LAYER_RAYS rays must have been used.
    EXPECT_LE(period.spreadMm, MAX_LAYER_SPREAD * period.layerMm);
    EXPECT_GE(period.rays, MIN_LAYER_RAYS);
}

// Periods run from 4.1 px, just above the 3 px cases that are refused, to 25 px. Tilts go up to 30
// degrees, and two cases see the tape only through windows.
INSTANTIATE_TEST_SUITE_P(
    DrawnRings, LayerPeriodMeasured,
    testing::Values(LayerCase{"sharp_paper_just_over_4px", 4.1,
                              [](ReelScene &s) { s.blurPixels = 0; }},
                    LayerCase{"paper_5px", 5, [](ReelScene &) {}},
                    LayerCase{"paper_7px_tilted_15", 7, [](ReelScene &s) { s.tiltDegrees = 15; }},
                    LayerCase{"paper_10px_tilted_30", 10, [](ReelScene &s) { s.tiltDegrees = 30; }},
                    LayerCase{"embossed_13px", 13, [](ReelScene &s) { s.embossed = true; }},
                    LayerCase{"embossed_18px_tilted_30", 18,
                              [](ReelScene &s) {
                                  s.embossed = true;
                                  s.tiltDegrees = 30;
                              }},
                    LayerCase{"embossed_25px_full_reel", 25,
                              [](ReelScene &s) {
                                  s.embossed = true;
                                  s.rollMm = 172;
                              }},
                    LayerCase{"paper_6px_close_camera_tilted_30", 6,
                              [](ReelScene &s) {
                                  s.tiltDegrees = 30;
                                  s.cameraMm = 300;
                              }},
                    LayerCase{"paper_8px_spokes_label_glare_jpeg", 8,
                              [](ReelScene &s) {
                                  // The chained assignment sets all four flags.
                                  s.spokes = s.label = s.glare = s.jpegBlocks = true;
                                  s.noise = 3;
                                  s.blurPixels = 2;
                              }},
                    LayerCase{"embossed_12px_through_windows_only", 12,
                              [](ReelScene &s) {
                                  s.embossed = s.windowsOnly = true;
                                  s.tiltDegrees = 20;
                              }},
                    LayerCase{"paper_6px_through_windows_only_close", 6,
                              [](ReelScene &s) {
                                  s.windowsOnly = true;
                                  s.tiltDegrees = 25;
                                  s.cameraMm = 350;
                                  s.jpegBlocks = true;
                              }}),
    [](const testing::TestParamInfo<LayerCase> &info) { return std::string(info.param.name); });

struct RefusalCase {
    const char *name;
    std::function<void(ReelScene &)> setUp;
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

class LayerPeriodRefused : public testing::TestWithParam<RefusalCase> {};

TEST_P(LayerPeriodRefused, GivesAReasonAndNoNumber)
{
    ReelScene scene = PhoneScene();
    GetParam().setUp(scene);
    // Rims are measured exactly here too, so a refusal must come from the layer measurement.
    const LayerResult result = MeasureLayerPeriod(RenderReelPhoto(scene), MeasuredOnItsRims(scene));
    // Any result other than a LayerPeriod passes.
    if (const auto *period = std::get_if<LayerPeriod>(&result))
        FAIL() << "measured " << period->layerMm << " mm on " << period->rays << " rays, "
               << period->pixels << " px";
}

INSTANTIATE_TEST_SUITE_P(
    NoRingsToMeasure, LayerPeriodRefused,
    testing::Values(
        RefusalCase{"no_rings", [](ReelScene &) {}},
        RefusalCase{"no_rings_with_a_labels_print_spokes_glare_and_jpeg",
                    [](ReelScene &s) {
                        // The default scene has no rings, as no_rings shows, so only the label's
                        // print, spokes, glare, holes, JPEG blocks and noise remain to be taken
                        // for them.
                        s.label = s.spokes = s.glare = s.holes = s.jpegBlocks = true;
                        s.noise = 4;
                    }},
        RefusalCase{"rings_of_3px", [](ReelScene &s) { s.layerMm = 3 / s.pixelsPerMm; }},
        RefusalCase{"sharp_rings_of_3px",
                    [](ReelScene &s) {
                        // Sharp 3 px rings are refused as well, so the refusal does not depend on
                        // blur.
                        s.layerMm = 3 / s.pixelsPerMm;
                        s.blurPixels = 0;
                    }},
        RefusalCase{"rings_of_2px", [](ReelScene &s) { s.layerMm = 2 / s.pixelsPerMm; }},
        RefusalCase{"three_layers_on_a_nearly_empty_reel",
                    [](ReelScene &s) {
                        s.layerMm = 1.2;
                        // The roll's diameter exceeds the hub's by six layers, 7.2 mm, which
                        // leaves 3.6 mm of tape, three layers, on each side.
                        s.rollMm = s.hubMm + 6 * s.layerMm;
                    }}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

} // namespace
