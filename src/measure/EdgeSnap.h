#pragma once

// Moving a point clicked near a rim onto the rim: the strongest change of grey level along a
// line through the click, found to a fraction of a pixel.

#include "GreyImage.h"
#include "OutlineFit.h"

#include <optional>

constexpr double DEFAULT_SNAP_DISTANCE = 12; // picture pixels either side of the click

// Searches along the ray from `centre` (the rims share it) through the click, or without a
// centre along the grey level's slope around the click. A click with no edge within `distance`
// stays where it is.
Point SnapToEdge(const GreyImage &image, Point click, std::optional<Point> centre,
                 double distance = DEFAULT_SNAP_DISTANCE);
