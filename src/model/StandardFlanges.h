#pragma once

// The flange diameters reels are made in: 7, 10, 13 and 15 inches. A diameter more than 2 mm
// from all of them is no reel size, most often a value left as it was. Plain C++.

#include <array>

inline constexpr std::array<double, 4> STANDARD_FLANGES_MM = {178, 254, 330, 380};
inline constexpr std::array<int, 4> STANDARD_FLANGES_INCHES = {7, 10, 13, 15};
constexpr double STANDARD_FLANGE_TOLERANCE_MM = 2;

bool IsStandardFlange(double mm);
