/*
 * Checks SnapToEdge on reel photos drawn by RenderReelPhoto. Clicks a few pixels either side of
 * the flange, roll and hub rims must land on the rim, whether or not the reel's centre is given,
 * and clicks far from any edge must not move. Also checks how MakeGreyImage weighs colours into
 * grey, and that GreyImage::Sample interpolates between pixels and gives an edge pixel's value
 * outside the image.
 */
#include "EdgeSnap.h"
#include "ReelPhoto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The flange's rim at 178 mm and 3 px/mm lies 267 px from the centre; the roll's at 225 px.
ReelScene Scene(int blur, double noise)
{
    ReelScene scene;
    scene.blurPixels = blur;
    scene.noise = noise;
    return scene;
}

double DistanceFromCentre(const ReelScene &scene, Point p)
{
    return std::hypot(p.x - scene.centre.x, p.y - scene.centre.y);
}

TEST(EdgeSnap, ClicksBesideARimMoveOntoIt)
{
    struct Case {
        int blur;
        double noise;
        double tolerance; // px
    };
    // The tolerance widens from 0.25 px to 0.6 px once blur reaches 3 px with noise 4.
    for (const Case c : {Case{0, 0, 0.25}, Case{2, 0, 0.25}, Case{3, 4, 0.6}}) {
        const ReelScene scene = Scene(c.blur, c.noise);
        const GreyImage photo = RenderReelPhoto(scene);
        for (const double rimMm : {scene.flangeMm / 2, scene.rollMm / 2, scene.hubMm / 2}) {
            const double rim = rimMm * scene.pixelsPerMm;
            for (const double angle : {0.2, 1.9, 4.0}) {
                for (const double miss : {-10.0, 0.0, 9.0}) {
                    // The click lies on the ray at the given angle: 10 px inside the rim, on it,
                    // or 9 px outside.
                    const Point click{scene.centre.x + (rim + miss) * std::cos(angle),
                                      scene.centre.y + (rim + miss) * std::sin(angle)};
                    const Point snapped = SnapToEdge(photo, click, scene.centre);
                    EXPECT_NEAR(DistanceFromCentre(scene, snapped), rim, c.tolerance)
                        << "blur " << c.blur << " rim " << rimMm << " angle " << angle << " miss "
                        << miss;
                }
            }
        }
    }
}

TEST(EdgeSnap, WithoutACentreFollowsTheSlopeAcrossTheRim)
{
    const ReelScene scene = Scene(2, 2);
    const GreyImage photo = RenderReelPhoto(scene);
    const double rim = scene.flangeMm / 2 * scene.pixelsPerMm;
    for (const double miss : {-8.0, 6.0}) {
        const Point click{scene.centre.x + (rim + miss) * std::cos(0.8),
                          scene.centre.y + (rim + miss) * std::sin(0.8)};
        // Without a centre, the snap must still land within 0.5 px of the flange's rim, from 8 px
        // inside or 6 px outside.
        EXPECT_NEAR(DistanceFromCentre(scene, SnapToEdge(photo, click, std::nullopt)), rim, 0.5);
    }
}

TEST(EdgeSnap, AClickFarFromAnyEdgeStays)
{
    const ReelScene scene = Scene(1, 0);
    const GreyImage photo = RenderReelPhoto(scene);
    // 120 px out lies well inside the roll's 225 px rim.
    const Point inTheRoll{scene.centre.x + 120, scene.centre.y};
    const Point snapped = SnapToEdge(photo, inTheRoll, scene.centre);
    EXPECT_DOUBLE_EQ(snapped.x, inTheRoll.x);
    EXPECT_DOUBLE_EQ(snapped.y, inTheRoll.y);
    const Point corner{3, 3};
    EXPECT_DOUBLE_EQ(SnapToEdge(photo, corner, std::nullopt).x, 3);
}

TEST(GreyImage, WeighsColoursAsTheEyeDoes)
{
    // The last pixel's top byte is zero, yet it reads 255, so that byte plays no part in the grey.
    // The greys of pure red, green and blue sum to 253, not 255.
    const std::uint32_t pixels[] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0x00ffffff};
    const GreyImage grey =
        MakeGreyImage(2, 2, reinterpret_cast<const std::uint8_t *>(pixels), 2 * sizeof pixels[0]);
    EXPECT_EQ(grey.At(0, 0), 76);
    EXPECT_EQ(grey.At(1, 0), 149);
    EXPECT_EQ(grey.At(0, 1), 28);
    EXPECT_EQ(grey.At(1, 1), 255);
    // Halfway between pixels (0,0) and (1,0) gives their mean; a point outside the image gives
    // pixel (0,1)'s value.
    EXPECT_DOUBLE_EQ(grey.Sample(0.5, 0), (76 + 149) / 2.0);
    EXPECT_DOUBLE_EQ(grey.Sample(-5, 9), 28);
}

} // namespace
