#include "ThicknessCalibration.h"

#include "ChipEstimate.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

ThicknessCalibration CalibrateChipThickness(ReelRecordTable::Params param, int labelCount,
                                            double preferredThickness)
{
    ThicknessCalibration best{0, 0};
    std::int64_t bestMiss = -1;
    double bestDistance = 0;
    for (int hundredths = 1; hundredths <= CALIBRATION_STEPS; ++hundredths) {
        // The double nearest hundredths/100, as reading "0.37" from the form gives.
        param[PARAM_CHIP_THICKNESS] = hundredths / 100.0;
        const int count = EstimateChipCount(param).count;
        const std::int64_t miss = std::llabs(std::int64_t{count} - labelCount);
        const double distance = std::abs(param[PARAM_CHIP_THICKNESS] - preferredThickness);
        if (bestMiss < 0 || miss < bestMiss || (miss == bestMiss && distance < bestDistance)) {
            best = {param[PARAM_CHIP_THICKNESS], count};
            bestMiss = miss;
            bestDistance = distance;
        }
    }
    return best;
}
