#pragma once

// Finding a reel's three outlines on its photo without a click. On a reduced copy, the edges
// vote for the point their slopes run through, which the concentric rims share: the reel's
// centre. Rays from it give each rim's edge points with their polarity (darker to lighter
// outwards, or the other way); points at one radius on most rays form a ring, fitted as an
// ellipse and kept only where most of its circumference backs it. The flange is the outermost
// ring, where the reel meets the background; the hub the innermost large one; the roll the
// next one out whose polarity is the hub's reversed, since the wound tape differs from both
// sides in the same way. Each outline is then placed on the full photo to a fraction of a
// pixel. Plain C++.

#include "GreyImage.h"
#include "ReelMeasurement.h"

#include <array>
#include <optional>
#include <vector>

// The share of its circumference an outline's edge must back for the outline to count as found.
constexpr double MIN_OUTLINE_SUPPORT = 0.5;

struct FoundOutline {
    std::vector<Point> points; // on the outline's edge, in photo pixels; none when not found
    OutlineFit fit;            // what the points fit, as a hand-made outline of them would
    double support = 0;        // the share of the circumference its edge backs, 0 to 1

    bool Found() const { return !points.empty(); }
};
using FoundOutlines = std::array<FoundOutline, REEL_OUTLINE_COUNT>;
// Outlines the user gave, in photo pixels; nothing for those to find.
using GivenOutlines = std::array<std::optional<Outline>, REEL_OUTLINE_COUNT>;

// The outlines not given, found around and between those given, which are used as they are
// and left out of the result. Rims are looked for in the photo's colour as well as its grey
// levels, where the colour is given.
FoundOutlines FindReelOutlines(const GreyImage &photo, const GivenOutlines &given = {},
                               const ColourDifferences &colour = {});
