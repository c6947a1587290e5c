#pragma once

// The chip count estimate: the reel as concentric turns from the hub outwards, summed turn
// by turn in double precision in a fixed order (the order decides the last bits and, at the
// edges, the turn at which the winding stops).

#include "ReelRecordTable.h"

#include <string>

struct ChipEstimate {
    int count;     // chips on the reel
    double length; // tape length in mm, last turn reduced to its remaining ratio
    int steps;     // turns summed, or 101 when 100 turns did not reach the limit
};

ChipEstimate EstimateChipCount(const ReelRecordTable::Params &param);

// "%d (%5.0fmm,%dstep)", as the result edit shows it.
std::string FormatChipEstimate(const ChipEstimate &estimate);
