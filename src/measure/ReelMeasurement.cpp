#include "ReelMeasurement.h"

#include "ConcentricConics.h"

#include <bit>
#include <cstddef>

namespace {

MeasureProblem ProblemOf(FitProblem problem)
{
    switch (problem) {
    case FitProblem::TooFewPoints:
        return MeasureProblem::TooFewPoints;
    case FitProblem::PointsOnOneLine:
        return MeasureProblem::PointsOnOneLine;
    case FitProblem::NoEllipse:
        break;
    }
    return MeasureProblem::NoEllipse;
}

std::size_t Index(ReelOutline outline)
{
    return static_cast<std::size_t>(outline);
}

// `inner` lies within `outer`: smaller, and centred inside it.
bool Nested(const Outline &inner, const Outline &outer)
{
    return inner.semiMajor < outer.semiMajor && Encloses(outer, inner.centre);
}

} // namespace

ReelFits FitReelOutlines(const ReelPoints &points)
{
    ReelFits fits;
    for (std::size_t o = 0; o < points.size(); ++o)
        fits[o] = FitOutline(points[o]);
    return fits;
}

MeasureResult MeasureReel(const ReelPoints &points, double flangeMm)
{
    return MeasureReel(FitReelOutlines(points), flangeMm);
}

MeasureResult MeasureReel(const ReelFits &fits, double flangeMm)
{
    ReelMeasurement measurement;
    for (const ReelOutline outline : {ReelOutline::Flange, ReelOutline::Roll, ReelOutline::Hub}) {
        const OutlineFit &fit = fits[Index(outline)];
        if (!fit.outline)
            return MeasureFailure{ProblemOf(fit.problem), outline};
        measurement.outlines[Index(outline)] = *fit.outline;
    }
    if (!(flangeMm > 0))
        return MeasureFailure{MeasureProblem::FlangeNotPositive, ReelOutline::Flange};
    const Outline &flange = measurement.outlines[Index(ReelOutline::Flange)];
    const Outline &roll = measurement.outlines[Index(ReelOutline::Roll)];
    const Outline &hub = measurement.outlines[Index(ReelOutline::Hub)];
    if (!Nested(roll, flange))
        return MeasureFailure{MeasureProblem::NotNested, ReelOutline::Roll};
    if (!Nested(hub, roll))
        return MeasureFailure{MeasureProblem::NotNested, ReelOutline::Hub};
    measurement.mmPerPixel = flangeMm / (2 * flange.semiMajor);
    // Sizes in the reel's plane, right under a close camera's perspective too.
    measurement.hubMm = flangeMm * PlaneRadiusRatio(flange, hub);
    measurement.rollMm = flangeMm * PlaneRadiusRatio(flange, roll);
    measurement.sideMm = (measurement.rollMm - measurement.hubMm) / 2;
    return measurement;
}

std::optional<Point> SharedCentre(const ReelPoints &points, const ReelFits &fits)
{
    std::optional<Point> centre;
    std::size_t most = 0;
    for (std::size_t o = 0; o < points.size(); ++o) {
        if (points[o].size() > most && fits[o].outline) {
            centre = fits[o].outline->centre;
            most = points[o].size();
        }
    }
    return centre;
}

Point SnapReelPoint(const GreyImage &grey, const ReelPoints &placed, const ReelFits &fits,
                    Point click, double distance)
{
    return SnapToEdge(grey, click, SharedCentre(placed, fits), distance);
}

ReelPoints SnapReelPoints(const GreyImage &grey, const ReelPoints &clicks, double distance)
{
    // Past this many points a further point moves the fitted centre by next to nothing.
    constexpr std::size_t kEveryPointUpTo = 16;
    ReelPoints snapped;
    ReelFits fits;
    std::optional<Point> centre;
    for (std::size_t o = 0; o < clicks.size(); ++o) {
        for (const Point &click : clicks[o]) {
            snapped[o].push_back(SnapToEdge(grey, click, centre, distance));
            const std::size_t count = snapped[o].size();
            if (count <= kEveryPointUpTo || std::has_single_bit(count)) {
                fits[o] = FitOutline(snapped[o]);
                centre = SharedCentre(snapped, fits);
            }
        }
    }
    return snapped;
}
