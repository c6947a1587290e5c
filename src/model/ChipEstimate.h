#pragma once

// The chip count estimate: the reel as concentric turns from the hub outwards, summed turn
// by turn in double precision in a fixed order (the order decides the last bits and, at the
// edges, the turn at which the winding stops). Only values that describe a reel are counted:
// anything else gives the rule it breaks, never a number that looks like a count.

#include "ReelRecordTable.h"

#include <string>

struct ChipEstimate {
    int count;     // chips on the reel
    double length; // tape length in mm, last turn reduced to its remaining ratio
    int steps;     // turns summed until the winding reached its limit
};

// The rule six values break when they describe no reel.
enum class ReelFault {
    None,
    Negative,        // a column that must be a finite number of 0 or more
    NotPositive,     // a column that must be a finite number above 0
    RatioOutOfRange, // the final ratio must lie within 0..1
    TooManyTurns,    // more than 100 000 turns, or a winding that never reaches its limit
    CountOutOfRange, // the count or the length is not finite, or the count exceeds 32 bits
};

struct ReelEstimate {
    ReelFault fault = ReelFault::None;
    int column = -1;         // the column the fault names; -1 when it concerns the whole record
    ChipEstimate estimate{}; // meaningful only when the record describes a reel
    bool DescribesReel() const { return fault == ReelFault::None; }
};

// The most turns a reel may have: column 4 / column 2 beyond this describes no reel.
constexpr double MAX_REEL_TURNS = 100000;

ReelEstimate EstimateChipCount(const ReelRecordTable::Params &param);

// "%d (%5.0fmm,%dstep)", as the result edit shows it.
std::string FormatChipEstimate(const ChipEstimate &estimate);
