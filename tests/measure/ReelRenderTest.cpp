#include "ReelMeasurement.h"
#include "ReelRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

std::vector<ReelRender> CommittedRenders()
{
    std::vector<ReelRender> renders;
    for (const std::string &path : ReelRenderTruthFiles(REEL_RENDERS_DIR)) {
        std::string error;
        auto render = ReadReelRender(path, error);
        EXPECT_TRUE(render) << error;
        if (render)
            renders.push_back(std::move(*render));
    }
    return renders;
}

TEST(ReelRender, GivesEachRendersPhotoTruthAndRimsInsideThePhoto)
{
    const std::vector<ReelRender> renders = CommittedRenders();
    ASSERT_GE(renders.size(), 4u);
    for (const ReelRender &render : renders) {
        EXPECT_TRUE(std::filesystem::is_regular_file(render.photoPath)) << render.photoPath;
        EXPECT_EQ(render.focal35mm, 26) << render.name;
        EXPECT_DOUBLE_EQ(render.sideMm, (render.rollMm - render.hubMm) / 2) << render.name;
        EXPECT_LT(render.hubMm, render.rollMm) << render.name;
        EXPECT_LT(render.rollMm, render.flangeMm) << render.name;
        for (const std::vector<Point> &rim : render.rimPoints) {
            EXPECT_GE(rim.size(), 36u) << render.name;
            for (const Point &p : rim) {
                EXPECT_TRUE(p.x > 0 && p.x < render.photoWidth - 1 && p.y > 0 &&
                            p.y < render.photoHeight - 1)
                    << render.name;
            }
        }
    }
}

// The rims lie at different depths, the tape's face up to 2.5 mm behind the flange's face and
// the hub's end up to 1.5 mm before it, a few hundred mm from the camera: measured as if in one
// plane, each is off by well under a few percent, never refused, and column 4 comes out short,
// since the farther tape looks smaller and the nearer hub larger.
TEST(ReelRender, ExactRimPointsMeasuredFlatLieNearTheTruth)
{
    for (const ReelRender &render : CommittedRenders()) {
        const MeasureResult result = MeasureReel(render.rimPoints, render.flangeMm);
        ASSERT_TRUE(std::holds_alternative<ReelMeasurement>(result)) << render.name;
        const auto &m = std::get<ReelMeasurement>(result);
        EXPECT_NEAR(m.hubMm, render.hubMm, 0.02 * render.hubMm) << render.name;
        EXPECT_NEAR(m.rollMm, render.rollMm, 0.02 * render.rollMm) << render.name;
        EXPECT_LT(m.sideMm, render.sideMm) << render.name;
    }
}

// The same rims with the focal length the photo's EXIF tells: the camera's distance comes out
// near the renderer's, each rim is corrected for its depth, and column 4 lies within a stock
// room's max(1 %, 0.1 mm), inside the range the measurement gives for it.
TEST(ReelRender, ExactRimPointsCorrectedForDepthMeetTheTarget)
{
    for (const ReelRender &render : CommittedRenders()) {
        const CameraView camera{render.focal35mm, render.photoWidth, render.photoHeight};
        const MeasureResult result = MeasureReel(render.rimPoints, render.flangeMm, camera);
        ASSERT_TRUE(std::holds_alternative<ReelMeasurement>(result)) << render.name;
        const auto &m = std::get<ReelMeasurement>(result);
        ASSERT_TRUE(m.cameraMm) << render.name;
        EXPECT_NEAR(*m.cameraMm, render.distanceMm, 0.05 * render.distanceMm) << render.name;
        EXPECT_NEAR(m.sideMm, render.sideMm, std::max(0.01 * render.sideMm, 0.1)) << render.name;
        EXPECT_NEAR(m.hubMm, render.hubMm, 0.01 * render.hubMm) << render.name;
        EXPECT_LE(m.sideLowMm, render.sideMm) << render.name;
        EXPECT_GE(m.sideHighMm, render.sideMm) << render.name;
    }
}

} // namespace
