#include "ChipEstimate.h"

#include "NumberFormat.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159; // the estimate's own constant, not the true pi
// A winding that has not reached its limit by then never will: a hub too large to grow in
// doubles would otherwise loop for ever.
constexpr int kTurnLimit = 110000;

ReelEstimate Fault(ReelFault fault, int column = -1)
{
    return {fault, column, {}};
}

// What each column must hold, in column order, so the first broken rule is the leftmost.
constexpr ReelFault kColumnRules[PARAM_COUNT] = {
    ReelFault::Negative,    ReelFault::Negative, ReelFault::NotPositive,
    ReelFault::NotPositive, ReelFault::Negative, ReelFault::RatioOutOfRange,
};

bool Holds(ReelFault rule, double value)
{
    switch (rule) {
    case ReelFault::Negative:
        return std::isfinite(value) && value >= 0;
    case ReelFault::NotPositive:
        return std::isfinite(value) && value > 0;
    case ReelFault::RatioOutOfRange:
        return value >= 0 && value <= 1;
    default:
        return true;
    }
}

ReelEstimate CheckColumns(const ReelRecordTable::Params &param)
{
    for (int column = 0; column < PARAM_COUNT; ++column) {
        if (!Holds(kColumnRules[column], param[column]))
            return Fault(kColumnRules[column], column);
    }
    if (!(param[PARAM_SIDE_THICKNESS] / param[PARAM_CHIP_THICKNESS] <= MAX_REEL_TURNS))
        return Fault(ReelFault::TooManyTurns);
    return {};
}

} // namespace

ReelEstimate EstimateChipCount(const ReelRecordTable::Params &param)
{
    if (ReelEstimate columns = CheckColumns(param); !columns.DescribesReel())
        return columns;

    const double limit = (param[PARAM_SIDE_THICKNESS] * 2) + param[PARAM_MIN_DIAMETER];
    const double step = 2 * param[PARAM_CHIP_THICKNESS];

    double diameter = param[PARAM_MIN_DIAMETER];
    double sum = 0.0;
    double turn = 0.0;
    int steps = 0;
    for (int n = 1; steps == 0; ++n) {
        if (n > kTurnLimit)
            return Fault(ReelFault::TooManyTurns);
        diameter = diameter + step;
        turn = diameter * kPi;
        sum = sum + turn;
        if (diameter >= limit)
            steps = n;
    }
    const double untaken = 1 - param[PARAM_FINAL_RATIO];
    sum = sum - turn * untaken;

    const double quotient = sum / param[PARAM_CHIP_PITCH];
    if (!std::isfinite(sum) || !(quotient > -2147483649.0 && quotient < 2147483648.0))
        return Fault(ReelFault::CountOutOfRange);
    return {ReelFault::None, -1, {static_cast<int>(quotient), sum, steps}};
}

std::string FormatChipEstimate(const ChipEstimate &estimate)
{
    return FormatInteger(estimate.count) + " (" + FormatFixed(estimate.length, 0, 5) + "mm," +
           FormatInteger(estimate.steps) + "step)";
}
