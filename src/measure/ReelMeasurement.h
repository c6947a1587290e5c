#pragma once

// A reel measured on its photo: three outlines (the flange's rim, the outer edge of the wound
// tape, the hub's edge), scaled by the flange's diameter in mm. The three are concentric
// circles on the reel, seen as ellipses; their sizes are measured in the reel's plane from the
// outlines' conics, so a camera close to the reel and tilted measures as well as a distant one.
// The rims do not lie in one plane, though: the hub's end stands proud of the flange and the
// tape's face lies behind it. Where the photo tells the camera's focal length, the camera's
// distance follows from the flange's outline, and each rim is corrected for its depth.

#include "EdgeSnap.h"
#include "GreyImage.h"
#include "OutlineFit.h"
#include "ReelRecordTable.h"

#include <array>
#include <optional>
#include <variant>
#include <vector>

enum class ReelOutline { Flange, Roll, Hub };
constexpr int REEL_OUTLINE_COUNT = 3;

using ReelPoints = std::array<std::vector<Point>, REEL_OUTLINE_COUNT>;
// What each outline's points fit; kept beside the points and fitted again only when they change.
using ReelFits = std::array<OutlineFit, REEL_OUTLINE_COUNT>;

ReelFits FitReelOutlines(const ReelPoints &points);

// Where a reel's rims lie, in mm along its axis, behind the near flange's outer face, whose
// outline sets the scale. Kept in this one place so that a reel type may later set its own.
struct ReelDepths {
    double flangeThicknessMm = 1.6;
    double hubProudMm = 1.0;         // the hub's end in front of the flange's outer face
    double tapeBehindFlangeMm = 0.5; // the tape's face behind the flange's inner face
    double refractiveIndex = 1.55;   // of a clear or tinted flange, which lifts the tape's face

    double HubDepthMm() const { return -hubProudMm; }
    double TapeDepthMm() const { return flangeThicknessMm / refractiveIndex + tapeBehindFlangeMm; }
};
constexpr ReelDepths NOMINAL_REEL_DEPTHS{};
// Real reels lie between these: thin flanges with a hub barely proud give the thinnest side,
// thick ones with a hub well proud the thickest.
constexpr ReelDepths THINNEST_SIDE_DEPTHS{1.2, 0.5, 0.5, 1.55};
constexpr ReelDepths THICKEST_SIDE_DEPTHS{2.0, 1.5, 0.5, 1.55};

// What the photo tells of its camera. Without a focal length the rims are taken as one plane.
struct CameraView {
    std::optional<double> focal35mm; // the 35 mm film equivalent focal length, from the EXIF
    int photoWidth = 0;
    int photoHeight = 0;
};

// Above this share of column 4, the depth correction is large enough that the user is advised
// to step back and zoom.
constexpr double DEPTH_ADVICE_SHARE = 0.01;

struct ReelMeasurement {
    double hubMm = 0;  // the hub's diameter: the form's reel minimum
    double sideMm = 0; // (roll - hub) / 2: the form's thickness on one side
    double rollMm = 0; // the wound tape's outer diameter
    double mmPerPixel = 0;
    std::array<Outline, REEL_OUTLINE_COUNT> outlines;
    // The camera's distance from the flange and the focal length that gave it; nothing for a
    // photo measured flat.
    std::optional<double> cameraMm;
    std::optional<double> focal35mm;
    double flatSideMm = 0; // column 4 with the three rims taken as one plane
    // The range of column 4 the photo supports: the points' spread about their outlines, at
    // least a photo pixel, and the depths real reels have where the camera is known.
    double sideLowMm = 0;
    double sideHighMm = 0;

    // How much the depth correction moved column 4, as a share of it.
    double DepthShare() const;
    // Whether that is more than DEPTH_ADVICE_SHARE.
    bool DepthDominates() const;
};

// A record's columns with the hub and the thickness on one side as measured, rounded as the
// form holds them: what 数える counts once they are written into the form.
ReelRecordTable::Params MeasuredColumns(ReelRecordTable::Params columns,
                                        const ReelMeasurement &measurement);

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

MeasureResult MeasureReel(const ReelPoints &points, const ReelFits &fits, double flangeMm,
                          const CameraView &camera = {});
MeasureResult MeasureReel(const ReelPoints &points, double flangeMm,
                          const CameraView &camera = {});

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
