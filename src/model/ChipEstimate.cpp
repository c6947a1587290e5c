#include "ChipEstimate.h"

#include "NumberFormat.h"

#include <climits>

namespace {

constexpr double kPi = 3.14159; // the estimate's own constant, not the true pi
constexpr int kMaxTurns = 100;

// Truncation toward zero; a quotient that is not a finite 32-bit value gives INT_MIN, as the
// x86 conversion instruction does.
int TruncateToInt(double value)
{
    if (value > -2147483649.0 && value < 2147483648.0)
        return static_cast<int>(value);
    return INT_MIN;
}

} // namespace

ChipEstimate EstimateChipCount(const ReelRecordTable::Params &param)
{
    const double limit = (param[PARAM_SIDE_THICKNESS] * 2) + param[PARAM_MIN_DIAMETER];
    const double step = 2 * param[PARAM_CHIP_THICKNESS];

    double diameter = param[PARAM_MIN_DIAMETER];
    double sum = 0.0;
    double turn = 0.0;
    int steps = 0;
    for (int n = 1;; ++n) {
        diameter = diameter + step;
        turn = diameter * kPi;
        sum = sum + turn;
        if (diameter >= limit) { // false for NaN: the loop goes on to the cap
            steps = n;
            break;
        }
        if (n == kMaxTurns) {
            steps = kMaxTurns + 1;
            break;
        }
    }
    const double untaken = 1 - param[PARAM_FINAL_RATIO];
    sum = sum - turn * untaken;

    return {TruncateToInt(sum / param[PARAM_CHIP_PITCH]), sum, steps};
}

std::string FormatChipEstimate(const ChipEstimate &estimate)
{
    return FormatInteger(estimate.count) + " (" + FormatFixed(estimate.length, 0, 5) + "mm," +
           FormatInteger(estimate.steps) + "step)";
}
