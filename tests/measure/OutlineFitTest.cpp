/*
 * Tests the outline fitter on points sampled from known circles and ellipses. PointsOn generates
 * the rim points, exact points must give back the centre and axes to a millionth of the major
 * axis, and noisy points must land within a few pixels. Point sets with too few points or all on
 * one line must give a FitProblem and no outline, and Encloses is checked on a turned ellipse.
 */
#include "OutlineFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

struct EllipseCase {
    const char *name;
    Outline truth;
    // Whether the fit comes back as an ellipse is expected to follow this count alone, not the
    // truth's own ellipse flag.
    int points;
    double arcDegrees; // the points spread over this much of the rim
};

void PrintTo(const EllipseCase &c, std::ostream *out)
{
    *out << c.name;
}

// Steps the ellipse's parameter evenly from 0.3 rad over arcDegrees, scales by the two axes, turns
// by angle about the centre, then jitters each coordinate within plus or minus noise. The seed is
// fixed so every run gets the same points. For example, 5 points over 90 degrees step by about
// 0.314 rad, from 0.3 to about 1.557, stopping one step short of the arc's end.
std::vector<Point> PointsOn(const Outline &o, int count, double arcDegrees, double noise = 0,
                            unsigned seed = 7)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-noise, noise);
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        const double t = arcDegrees / 360 * 2 * std::numbers::pi * i / count + 0.3;
        const double u = o.semiMajor * std::cos(t), v = o.semiMinor * std::sin(t);
        const double c = std::cos(o.angle), s = std::sin(o.angle);
        points.push_back({o.centre.x + u * c - v * s + jitter(random),
                          o.centre.y + u * s + v * c + jitter(random)});
    }
    return points;
}

class ExactOutline : public testing::TestWithParam<EllipseCase> {};

TEST_P(ExactOutline, IsFoundAgain)
{
    const EllipseCase &c = GetParam();
    const OutlineFit fit = FitOutline(PointsOn(c.truth, c.points, c.arcDegrees));
    ASSERT_TRUE(fit.outline);
    const Outline &o = *fit.outline;
    EXPECT_EQ(o.ellipse, c.points >= MIN_ELLIPSE_POINTS);
    // Scales with the rim's size, so a 250 px circle allows 2.5e-4 px.
    const double tolerance = 1e-6 * c.truth.semiMajor;
    EXPECT_NEAR(o.centre.x, c.truth.centre.x, tolerance);
    EXPECT_NEAR(o.centre.y, c.truth.centre.y, tolerance);
    EXPECT_NEAR(o.semiMajor, c.truth.semiMajor, tolerance);
    EXPECT_NEAR(o.semiMinor, c.truth.semiMinor, tolerance);
    // A circle's angle means nothing. An ellipse turned by pi is the same ellipse, so 0.7 and 0.7
    // + pi both pass.
    if (c.truth.semiMajor != c.truth.semiMinor) {
        EXPECT_NEAR(std::remainder(o.angle - c.truth.angle, std::numbers::pi), 0, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CirclesAndEllipses, ExactOutline,
    testing::Values(EllipseCase{"ThreePointCircle", {{400, 300}, 250, 250, 0, false}, 3, 360},
                    EllipseCase{"CircleOnAQuarterArc", {{-20, 5000}, 1800, 1800, 0, false}, 5, 90},
                    EllipseCase{"CircleAsEllipse", {{1000, 800}, 700, 700, 0, true}, 8, 360},
                    EllipseCase{"TiltedReel", {{2000, 1500}, 1200, 1090, 0, true}, 6, 360},
                    EllipseCase{"TurnedEllipse", {{3000, 2000}, 1500, 900, 0.7, true}, 12, 360},
                    EllipseCase{"HalfAnEllipse", {{50, 60}, 40, 25, -1.2, true}, 9, 180}),
    [](const auto &info) { return std::string(info.param.name); });

// Calls FitCircle and FitEllipse directly, bypassing FitOutline's choice. With jitter of up to 3
// px per coordinate, the radius must stay within 3 px and the axes within 4 px.
TEST(OutlineFit, NoisyPointsLandCloseToTheRim)
{
    const Outline circle{{3000, 2000}, 1500, 1500, 0, false};
    const OutlineFit circleFit = FitCircle(PointsOn(circle, 5, 360, 3));
    ASSERT_TRUE(circleFit.outline);
    EXPECT_NEAR(circleFit.outline->semiMajor, 1500, 3);

    const Outline ellipse{{3000, 2000}, 1500, 1300, 0.2, true};
    const OutlineFit ellipseFit = FitEllipse(PointsOn(ellipse, 12, 360, 3));
    ASSERT_TRUE(ellipseFit.outline);
    EXPECT_NEAR(ellipseFit.outline->semiMajor, 1500, 4);
    EXPECT_NEAR(ellipseFit.outline->semiMinor, 1300, 4);
    EXPECT_NEAR(ellipseFit.outline->centre.x, 3000, 3);
}

TEST(OutlineFit, DegeneratePointsGiveAProblemNotAnOutline)
{
    struct Case {
        std::vector<Point> points;
        FitProblem problem;
    };
    // Zero or two points give TooFewPoints. Three points in a line, four copies of one point, and
    // seven points in a line all give PointsOnOneLine.
    const Case cases[] = {
        {{}, FitProblem::TooFewPoints},
        {{{1, 1}, {5, 9}}, FitProblem::TooFewPoints},
        {{{0, 0}, {1, 1}, {2, 2}}, FitProblem::PointsOnOneLine},
        {{{7, 7}, {7, 7}, {7, 7}, {7, 7}}, FitProblem::PointsOnOneLine},
        {{{0, 0}, {10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {60, 6}},
         FitProblem::PointsOnOneLine},
    };
    for (const Case &c : cases) {
        const OutlineFit fit = FitOutline(c.points);
        EXPECT_FALSE(fit.outline) << c.points.size() << " points";
        EXPECT_EQ(fit.problem, c.problem) << c.points.size() << " points";
    }
}

TEST(OutlineFit, EnclosesTellsInsideFromOutside)
{
    // A quarter turn puts the 50 semi-axis upright. (100, 145) lies 45 above the centre and is
    // inside; (145, 100) lies 45 to the side, beyond the 20 semi-axis, and is outside.
    const Outline o{{100, 100}, 50, 20, std::numbers::pi / 2, true}; // tall
    EXPECT_TRUE(Encloses(o, {100, 145}));
    EXPECT_FALSE(Encloses(o, {145, 100}));
}

} // namespace
