#pragma once

// What a stocktake adds up: the reels among some records, their chips and their tape, and
// apart from them the records whose values describe no reel. Plain C++.

#include "RecordEstimates.h"

#include <cstdint>
#include <span>

struct RecordTotals {
    int records = 0;
    int reels = 0;
    std::uint64_t chips = 0;    // a hundred reels of 32-bit counts need more than 32 bits
    std::uint64_t lengthMm = 0; // each reel's tape in whole millimetres, as tables show it
    int recordsWithoutReel = 0;

    RecordTotals &operator+=(const RecordTotals &other);
};

// The totals of the records numbered `records` (from 0) of the estimates' table.
RecordTotals TotalOf(const RecordEstimates &estimates, std::span<const int> records);
