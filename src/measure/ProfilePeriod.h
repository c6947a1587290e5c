#pragma once

// The period of a row of grey levels sampled evenly, as along a ray across the wound tape's
// layers. Slow changes (glare, shading, a window's edge) are taken away first; the shortest lag
// at which the rest repeats is found by the cumulative mean normalised difference that pitch
// trackers use, which prefers the period to its multiples, and is then refined on the spectrum,
// which weighs the whole row. Plain C++.

#include <optional>
#include <vector>

struct ProfilePeriod {
    double samples = 0;  // the period, in samples
    double mismatch = 0; // how far the row is from repeating: 0 exactly, about 1 for noise
};

// At or above this mismatch a row is taken not to repeat.
constexpr double MAX_PROFILE_MISMATCH = 0.35;

// The period between `shortest` and `longest` samples; nothing where the row does not repeat at
// such a lag, repeats at a shorter one, or repeats over part of its length only (a label's lines
// of print across the outer turns, say).
std::optional<ProfilePeriod> FindProfilePeriod(const std::vector<double> &profile, double shortest,
                                               double longest);
