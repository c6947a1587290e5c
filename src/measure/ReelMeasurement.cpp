#include "ReelMeasurement.h"

#include "ConcentricConics.h"
#include "NumberFormat.h"

#include <algorithm>
#include <bit>
#include <cmath>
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

// The 35 mm film frame's diagonal, which a 35 mm equivalent focal length refers to.
constexpr double kFilmDiagonalMm = 43.2666;

// How far the camera stood from the flange, from the focal length in photo pixels and the
// flange's outline: a circle of radius R at distance D is seen R f / D wide across its tilt.
std::optional<double> CameraDistance(const Outline &flange, double flangeMm,
                                     const CameraView &camera)
{
    if (!camera.focal35mm || !(*camera.focal35mm > 0) || camera.photoWidth <= 0 ||
        camera.photoHeight <= 0)
        return std::nullopt;
    const double focalPixels = *camera.focal35mm *
                               std::hypot(camera.photoWidth, camera.photoHeight) / kFilmDiagonalMm;
    const double distance = focalPixels * flangeMm / 2 / flange.semiMajor;
    // Nearer than the reel is wide no photo shows the whole flange.
    if (!std::isfinite(distance) || distance < flangeMm)
        return std::nullopt;
    return distance;
}

// The points' spread about their outline, in photo pixels: the root of their squared distances
// summed over the points the fit left free (five fix an ellipse, three a circle), since a fit
// through few points lies closer to them than to the rim.
double Spread(const Outline &outline, const std::vector<Point> &points)
{
    double sum = 0;
    for (const Point &p : points) {
        const double d = DistanceToOutline(outline, p);
        sum += d * d;
    }
    const double fixedByFit = outline.ellipse ? 5 : 3;
    return std::sqrt(sum / std::max(1.0, double(points.size()) - fixedByFit));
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

MeasureResult MeasureReel(const ReelPoints &points, double flangeMm, const CameraView &camera)
{
    return MeasureReel(points, FitReelOutlines(points), flangeMm, camera);
}

MeasureResult MeasureReel(const ReelPoints &points, const ReelFits &fits, double flangeMm,
                          const CameraView &camera)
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
    const double flatHubMm = flangeMm * PlaneRadiusRatio(flange, hub);
    const double flatRollMm = flangeMm * PlaneRadiusRatio(flange, roll);
    measurement.flatSideMm = (flatRollMm - flatHubMm) / 2;
    const auto distanceMm = CameraDistance(flange, flangeMm, camera);
    // A rim `depth` behind the flange's face, on a reel tilted by t, looks smaller by
    // D / (D + depth cos t) to a camera D away.
    const double perMm = distanceMm ? flange.semiMinor / flange.semiMajor / *distanceMm : 0;
    const auto hubAt = [&](const ReelDepths &d) { return flatHubMm * (1 + d.HubDepthMm() * perMm); };
    const auto rollAt = [&](const ReelDepths &d) {
        return flatRollMm * (1 + d.TapeDepthMm() * perMm);
    };
    measurement.hubMm = hubAt(NOMINAL_REEL_DEPTHS);
    measurement.rollMm = rollAt(NOMINAL_REEL_DEPTHS);
    measurement.sideMm = (measurement.rollMm - measurement.hubMm) / 2;
    // Each rim is placed no better than its points' spread about it, nor than a photo pixel;
    // the flange's spread scales the whole.
    const auto spread = [&](ReelOutline outline) {
        return std::max(1.0, Spread(measurement.outlines[Index(outline)], points[Index(outline)]));
    };
    const double placedMm =
        measurement.mmPerPixel * std::hypot(spread(ReelOutline::Roll), spread(ReelOutline::Hub)) +
        std::abs(measurement.sideMm) * spread(ReelOutline::Flange) / flange.semiMajor;
    measurement.sideLowMm =
        (rollAt(THINNEST_SIDE_DEPTHS) - hubAt(THINNEST_SIDE_DEPTHS)) / 2 - placedMm;
    measurement.sideHighMm =
        (rollAt(THICKEST_SIDE_DEPTHS) - hubAt(THICKEST_SIDE_DEPTHS)) / 2 + placedMm;
    if (distanceMm) {
        measurement.cameraMm = distanceMm;
        measurement.focal35mm = camera.focal35mm;
    }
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

double ReelMeasurement::DepthShare() const
{
    return (sideMm - flatSideMm) / sideMm;
}

bool ReelMeasurement::DepthDominates() const
{
    return std::abs(DepthShare()) > DEPTH_ADVICE_SHARE;
}

ReelRecordTable::Params MeasuredColumns(ReelRecordTable::Params columns,
                                        const ReelMeasurement &measurement)
{
    columns[PARAM_MIN_DIAMETER] = RoundAsTheFormHolds(measurement.hubMm, 2);
    columns[PARAM_SIDE_THICKNESS] = RoundAsTheFormHolds(measurement.sideMm, 2);
    return columns;
}
