/*
 * Samples the side thickness at kSteps+1 even points across [lowMm, highMm], with the other
 * columns kept as given. It returns the counts of the samples that describe a reel, sorted and
 * deduplicated.
 */
#include "CountsOverSide.h"

#include "ChipEstimate.h"

#include <algorithm>

namespace {

// Steps across the range, far finer than a turn of the thinnest tape.
constexpr int kSteps = 400;

} // namespace

std::vector<int> CountsOverSide(const ReelRecordTable::Params &param, double lowMm,
                                double highMm)
{
    std::vector<int> counts;
    ReelRecordTable::Params at = param;
    for (int i = 0; i <= kSteps; ++i) {
        // The last sample takes highMm exactly, which the interpolation could miss by rounding.
        at[PARAM_SIDE_THICKNESS] = i == kSteps ? highMm : lowMm + (highMm - lowMm) * i / kSteps;
        const ReelEstimate estimate = EstimateChipCount(at);
        if (estimate.DescribesReel())
            counts.push_back(estimate.estimate.count);
    }
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    return counts;
}
