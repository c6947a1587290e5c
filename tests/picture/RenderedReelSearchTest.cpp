// The outlines found without a click on reels rendered in 3D, opened as the program opens a
// photo (its colour and its camera's focal length with it), then measured.

#include "MeasuringPhoto.h"
#include "OutlineDetection.h"
#include "ReelRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <variant>

namespace {

struct Searched {
    ReelRender render;
    std::optional<ReelMeasurement> measurement; // nothing where an outline was not found
};

Searched Search(const std::string &name)
{
    std::string error;
    const auto render = ReadReelRender(std::string(REEL_RENDERS_DIR) + "/" + name + ".json", error);
    EXPECT_TRUE(render) << error;
    const auto photo = LoadMeasuringPhoto(QString::fromStdString(render->photoPath));
    EXPECT_TRUE(photo) << render->photoPath;
    Searched searched{*render, std::nullopt};
    const FoundOutlines found = FindReelOutlines(photo->grey, {}, photo->colour);
    if (!std::all_of(found.begin(), found.end(), [](const FoundOutline &o) { return o.Found(); }))
        return searched;
    ReelPoints points;
    for (std::size_t o = 0; o < found.size(); ++o)
        points[o] = found[o].points;
    const MeasureResult result = MeasureReel(points, render->flangeMm, photo->Camera());
    if (const auto *m = std::get_if<ReelMeasurement>(&result))
        searched.measurement = *m;
    return searched;
}

// A clear flange over a coloured bench hardly differs from it in grey: found in the colour.
TEST(RenderedReelSearch, FindsAClearFlangeByItsColour)
{
    const Searched clear = Search("reel01");
    ASSERT_TRUE(clear.measurement);
    EXPECT_NEAR(clear.measurement->sideMm, clear.render.sideMm,
                std::max(0.01 * clear.render.sideMm, 0.1));
    EXPECT_NEAR(clear.measurement->hubMm, clear.render.hubMm, 0.01 * clear.render.hubMm);
}

// On a full reel tilted 22 degrees the roll's side shows past its face along half the rim; the
// outline that follows it measures as no circle concentric with the flange and is refused, where
// it once gave column 4 8 % large.
TEST(RenderedReelSearch, RefusesARollThatIsNoCircleBesideTheFlange)
{
    const Searched full = Search("reel06");
    if (full.measurement) {
        EXPECT_NEAR(full.measurement->sideMm, full.render.sideMm, 0.05 * full.render.sideMm);
    }
}

// A moulded hub's pockets show a well-backed ring a few mm inside its edge. Taken for the hub,
// with the hub's edge for the roll, it gave column 4 95 % short; the hub is the best-backed ring
// of those near it, and a roll found among them is refused.
TEST(RenderedReelSearch, NeverTakesAPocketedHubsEdgeForTheRoll)
{
    const Searched pocketed = Search("reel22");
    if (pocketed.measurement) {
        EXPECT_NEAR(pocketed.measurement->sideMm, pocketed.render.sideMm,
                    0.05 * pocketed.render.sideMm);
    }
}

} // namespace
