/*
 * Sweeps the chip thickness column in hundredth-millimetre steps and estimates each. It keeps the
 * thickness whose count misses the label least, with ties going to the thickness nearest the
 * preferred one. A fault is kept only while no thickness has given a count.
 */
#include "ThicknessCalibration.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

CalibrationResult CalibrateChipThickness(ReelRecordTable::Params param, int labelCount,
                                         double preferredThickness)
{
    CalibrationResult result;
    std::int64_t bestMiss = -1;
    double bestDistance = 0;
    for (int hundredths = CALIBRATION_FIRST_HUNDREDTHS; hundredths <= CALIBRATION_LAST_HUNDREDTHS;
         ++hundredths) {
        // The double nearest hundredths/100, as reading "0.37" from the form gives.
        param[PARAM_CHIP_THICKNESS] = hundredths / 100.0;
        const ReelEstimate estimate = EstimateChipCount(param);
        if (!estimate.DescribesReel()) {
            result.reelFault = estimate;
            continue;
        }
        const int count = estimate.estimate.count;
        // Computed in 64 bits so that the difference of two ints cannot overflow.
        const std::int64_t miss = std::llabs(std::int64_t{count} - labelCount);
        const double distance = std::abs(param[PARAM_CHIP_THICKNESS] - preferredThickness);
        // The strict comparisons keep the thinnest of equally good thicknesses, since the sweep
        // ascends.
        if (bestMiss < 0 || miss < bestMiss || (miss == bestMiss && distance < bestDistance)) {
            result.nearest = ThicknessCalibration{param[PARAM_CHIP_THICKNESS], count};
            bestMiss = miss;
            bestDistance = distance;
        }
    }
    if (result.nearest) {
        result.reelFault = {};
        // A label of 1000 accepts a miss of up to 50.
        result.withinTolerance = bestMiss <= CALIBRATION_TOLERANCE * labelCount;
    }
    return result;
}
