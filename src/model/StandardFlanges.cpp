/*
 * Tests whether a diameter lies within 2 mm, inclusive, of any standard flange size.
 */
#include "StandardFlanges.h"

#include <algorithm>
#include <cmath>

bool IsStandardFlange(double mm)
{
    return std::any_of(STANDARD_FLANGES_MM.begin(), STANDARD_FLANGES_MM.end(), [mm](double size) {
        return std::abs(mm - size) <= STANDARD_FLANGE_TOLERANCE_MM;
    });
}
