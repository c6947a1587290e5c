#pragma once

// What the accuracy benchmarks report: medians and worst cases of errors in percent, and the
// count of an ordinary reel of paper tape to compare.

#include "ChipEstimate.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The count with the estimate's other columns of an ordinary reel of paper tape.
inline int CountFor(double hubMm, double sideMm)
{
    return EstimateChipCount({hubMm, 0, 1.31, 4.0, sideMm, 1.0}).estimate.count;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

inline double Worst(const std::vector<double> &values)
{
    double worst = 0;
    for (const double v : values)
        worst = std::max(worst, std::abs(v));
    return worst;
}

inline std::vector<double> Absolute(std::vector<double> values)
{
    for (double &v : values)
        v = std::abs(v);
    return values;
}
