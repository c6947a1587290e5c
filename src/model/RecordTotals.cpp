/*
 * Adds up records, reels, chips and rounded tape length over the chosen records, reading each
 * estimate through the cache; += merges the totals of separate groups.
 */
#include "RecordTotals.h"

#include "NumberFormat.h"

RecordTotals &RecordTotals::operator+=(const RecordTotals &other)
{
    records += other.records;
    reels += other.reels;
    chips += other.chips;
    lengthMm += other.lengthMm;
    recordsWithoutReel += other.recordsWithoutReel;
    return *this;
}

RecordTotals TotalOf(const RecordEstimates &estimates, std::span<const int> records)
{
    RecordTotals totals;
    for (const int record : records) {
        ++totals.records;
        const ReelEstimate &result = estimates[record];
        // A record that describes no reel counts in records and recordsWithoutReel only, and adds
        // nothing to chips or length.
        if (!result.DescribesReel()) {
            ++totals.recordsWithoutReel;
            continue;
        }
        ++totals.reels;
        totals.chips += static_cast<std::uint64_t>(result.estimate.count);
        // Rounded as the tables round it, so that the total is the sum of what they show.
        totals.lengthMm +=
            static_cast<std::uint64_t>(RoundAsTheFormHolds(result.estimate.length, 0));
    }
    return totals;
}
