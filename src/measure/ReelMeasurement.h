#pragma once

// A reel measured on its photo: three outlines (the flange's rim, the outer edge of the wound
// tape, the hub's edge), scaled by the flange's diameter in mm. The three are concentric
// circles on the reel, seen as ellipses; their sizes are measured in the reel's plane from the
// outlines' conics, so a camera close to the reel and tilted measures as well as a distant one.

#include "EdgeSnap.h"
#include "GreyImage.h"
#include "OutlineFit.h"

#include <array>
#include <variant>
#include <vector>

enum class ReelOutline { Flange, Roll, Hub };
constexpr int REEL_OUTLINE_COUNT = 3;

using ReelPoints = std::array<std::vector<Point>, REEL_OUTLINE_COUNT>;
// What each outline's points fit; kept beside the points and fitted again only when they change.
using ReelFits = std::array<OutlineFit, REEL_OUTLINE_COUNT>;

ReelFits FitReelOutlines(const ReelPoints &points);

struct ReelMeasurement {
    double hubMm = 0;  // the hub's diameter: the form's reel minimum
    double sideMm = 0; // (roll - hub) / 2: the form's thickness on one side
    double rollMm = 0; // the wound tape's outer diameter
    double mmPerPixel = 0;
    std::array<Outline, REEL_OUTLINE_COUNT> outlines;
};

enum class MeasureProblem {
    TooFewPoints,
    PointsOnOneLine,
    NoEllipse,
    NotNested, // the hub, the roll and the flange do not lie one inside the next
    FlangeNotPositive,
};

struct MeasureFailure {
    MeasureProblem problem;
    ReelOutline outline; // the outline concerned; for NotNested the inner one of the pair
};

using MeasureResult = std::variant<ReelMeasurement, MeasureFailure>;

MeasureResult MeasureReel(const ReelFits &fits, double flangeMm);
MeasureResult MeasureReel(const ReelPoints &points, double flangeMm);

// The centre the outlines fitted so far share: that of the one fitted on the most points.
std::optional<Point> SharedCentre(const ReelPoints &points, const ReelFits &fits);

// A click moved onto the rim beside it, along the ray from the centre the outlines fitted so
// far share (before any is fitted, across the grey level's slope).
Point SnapReelPoint(const GreyImage &grey, const ReelPoints &placed, const ReelFits &fits,
                    Point click, double distance = DEFAULT_SNAP_DISTANCE);

// Every point moved onto its rim in the order given (flange, roll, hub), each from the centre
// of the outlines snapped so far, as clicks are snapped one by one. The centre is fitted again
// after each of an outline's first points and then whenever its points have doubled, so the
// time grows with the number of points, not with its square.
ReelPoints SnapReelPoints(const GreyImage &grey, const ReelPoints &clicks,
                          double distance = DEFAULT_SNAP_DISTANCE);
