/*
 * Tests MeasureReel on rim points placed by ReelPointInPhoto in a ReelScene. The flange's known
 * diameter must scale the roll and the hub, and a tilted, close camera must not bias the sizes.
 * Bad points or a bad flange diameter must come back as a MeasureFailure naming the problem and
 * the outline. SharedCentre is checked on the fitted outlines.
 */
#include "ReelMeasurement.h"
#include "ReelPhoto.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// Slot 0 holds the flange, 1 the roll and 2 the hub, following the radii array. Each outline's
// points start 0.4 rad further round than the previous outline's, so no two rims share sampling
// angles.
ReelPoints PointsOf(const ReelScene &scene, int perOutline)
{
    ReelPoints points;
    const double radii[] = {scene.flangeMm / 2, scene.rollMm / 2, scene.hubMm / 2};
    for (int outline = 0; outline < REEL_OUTLINE_COUNT; ++outline) {
        for (int i = 0; i < perOutline; ++i) {
            const double angle = 2 * std::numbers::pi * i / perOutline + 0.4 * outline;
            points[static_cast<std::size_t>(outline)].push_back(
                ReelPointInPhoto(scene, radii[outline], angle));
        }
    }
    return points;
}

TEST(ReelMeasurement, ScalesTheHubAndTheRollByTheFlange)
{
    struct Case {
        double tilt;
        int perOutline;
        bool ellipses;
    };
    // Straight-on scenes with 3 or 5 points per rim are expected to fit as circles, and tilted
    // ones with 6 or 8 points as ellipses.
    for (const Case c :
         {Case{0, 3, false}, Case{0, 5, false}, Case{20, 6, true}, Case{40, 8, true}}) {
        ReelScene scene;
        scene.tiltDegrees = c.tilt;
        const MeasureResult result = MeasureReel(PointsOf(scene, c.perOutline), scene.flangeMm);
        ASSERT_TRUE(std::holds_alternative<ReelMeasurement>(result)) << c.tilt;
        const auto &m = std::get<ReelMeasurement>(result);
        EXPECT_NEAR(m.hubMm, 60, 1e-6);
        EXPECT_NEAR(m.rollMm, 150, 1e-6);
        // The side is half of the roll minus the hub: (150 - 60) / 2 = 45.
        EXPECT_NEAR(m.sideMm, 45, 1e-6);
        EXPECT_NEAR(m.mmPerPixel, 1 / scene.pixelsPerMm, 1e-9);
        for (const Outline &o : m.outlines)
            EXPECT_EQ(o.ellipse, c.ellipses);
    }
}

// A camera close to the reel and tilted sees the rims as ellipses whose axes no longer keep the
// ratio of the diameters; the sizes are measured in the reel's plane all the same.
TEST(ReelMeasurement, MeasuresInTheReelsPlaneUnderPerspective)
{
    struct Case {
        double tilt;
        double cameraMm;
    };
    for (const Case c : {Case{20, 250}, Case{20, 400}, Case{12, 300}, Case{0, 250}}) {
        SCOPED_TRACE(c.tilt);
        ReelScene scene;
        scene.tiltDegrees = c.tilt;
        scene.cameraMm = c.cameraMm;
        const ReelPoints points = PointsOf(scene, 24);
        const auto fitted = FitOutline(points[0]).outline, hub = FitOutline(points[2]).outline;
        ASSERT_TRUE(fitted && hub);
        // The ratio of the hub's and flange's major semi-axes, the reading a flat scaling would
        // take.
        const double axisRatio = hub->semiMajor / fitted->semiMajor;
        const MeasureResult result = MeasureReel(points, scene.flangeMm);
        ASSERT_TRUE(std::holds_alternative<ReelMeasurement>(result));
        const auto &m = std::get<ReelMeasurement>(result);
        EXPECT_NEAR(m.hubMm, 60, 0.01);
        EXPECT_NEAR(m.rollMm, 150, 0.01);
        if (c.tilt > 0) { // what the axes alone would have said
            // Under tilt, the axis ratio alone misses the 60 mm hub by more than 0.1 mm, while
            // MeasureReel above lands within 0.01 mm. The straight-on case is exempt.
            EXPECT_GT(std::abs(axisRatio * scene.flangeMm - 60), 0.1);
        }
    }
}

TEST(ReelMeasurement, WhatCannotBeMeasuredSaysWhy)
{
    const ReelScene scene;
    const ReelPoints good = PointsOf(scene, 4);
    struct Case {
        const char *name;
        ReelPoints points;
        double flangeMm;
        MeasureProblem problem;
        ReelOutline outline;
    };
    // Each variant breaks one thing in otherwise good points: the hub cut to 2 points, the roll
    // laid on a line, hub and roll swapped, flange and roll swapped, or the hub moved 300 px
    // sideways.
    ReelPoints twoOnTheHub = good;
    twoOnTheHub[2].resize(2);
    ReelPoints rollInALine = good;
    rollInALine[1] = {{10, 10}, {20, 20}, {30, 30}};
    ReelPoints hubAndRollSwapped = good;
    std::swap(hubAndRollSwapped[1], hubAndRollSwapped[2]);
    ReelPoints rollOutsideTheFlange = good;
    std::swap(rollOutsideTheFlange[0], rollOutsideTheFlange[1]);
    ReelPoints hubBesideTheRoll = good;
    for (Point &p : hubBesideTheRoll[2])
        p.x += 300;
    // The nesting failures are reported on the inner outline of the pair that fails. A zero or
    // negative flange fails on the Flange even though the points are good.
    const Case cases[] = {
        {"few", twoOnTheHub, 178, MeasureProblem::TooFewPoints, ReelOutline::Hub},
        {"line", rollInALine, 178, MeasureProblem::PointsOnOneLine, ReelOutline::Roll},
        {"swapped", hubAndRollSwapped, 178, MeasureProblem::NotNested, ReelOutline::Hub},
        {"outside", rollOutsideTheFlange, 178, MeasureProblem::NotNested, ReelOutline::Roll},
        {"beside", hubBesideTheRoll, 178, MeasureProblem::NotNested, ReelOutline::Hub},
        {"zero", good, 0, MeasureProblem::FlangeNotPositive, ReelOutline::Flange},
        {"negative", good, -178, MeasureProblem::FlangeNotPositive, ReelOutline::Flange},
    };
    for (const Case &c : cases) {
        const MeasureResult result = MeasureReel(c.points, c.flangeMm);
        ASSERT_TRUE(std::holds_alternative<MeasureFailure>(result)) << c.name;
        EXPECT_EQ(std::get<MeasureFailure>(result).problem, c.problem) << c.name;
        EXPECT_EQ(std::get<MeasureFailure>(result).outline, c.outline) << c.name;
    }
}

TEST(ReelMeasurement, TheSharedCentreIsThatOfTheBestFittedOutline)
{
    ReelPoints points;
    // With every slot empty there is nothing fitted and no centre.
    EXPECT_FALSE(SharedCentre(points, FitReelOutlines(points)));
    points[2] = {{0, 10}, {10, 0}, {0, -10}};               // hub around (0, 0)
    points[1] = {{110, 0}, {100, 10}, {90, 0}, {100, -10}}; // roll around (100, 0)
    const auto centre = SharedCentre(points, FitReelOutlines(points));
    ASSERT_TRUE(centre);
    // The centre follows the roll, fitted from four points, not the hub, fitted from three.
    EXPECT_NEAR(centre->x, 100, 1e-9);
}

} // namespace
