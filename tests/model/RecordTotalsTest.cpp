#include "RecordTotals.h"
#include "ChipEstimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Five records: pitch 1, 2 and 4 give 12001, 6000 and 3000 chips; a pitch of 0 and a NaN hub
// describe no reel.
ReelRecordTable FiveRecords()
{
    ReelRecordTable table;
    table.m_count = 5;
    table.m_param[0][3] = 1;
    table.m_param[1][3] = 0;
    table.m_param[2][3] = 2;
    table.m_param[3][0] = std::nan("");
    table.m_param[4][3] = 4;
    return table;
}

TEST(RecordTotals, AddTheReelsAndCountTheOthersApart)
{
    const ReelRecordTable table = FiveRecords();
    const RecordEstimates estimates(table);
    const RecordTotals all = TotalOf(estimates, table.RecordNumbers());
    EXPECT_EQ(all.records, 5);
    EXPECT_EQ(all.reels, 3);
    EXPECT_EQ(all.recordsWithoutReel, 2);
    EXPECT_EQ(all.chips, 12001u + 6000 + 3000);
    EXPECT_EQ(all.lengthMm, 3 * 12002u); // every pitch winds the same tape

    const std::vector<int> some = {4, 1};
    const RecordTotals chosen = TotalOf(estimates, some);
    EXPECT_EQ(chosen.records, 2);
    EXPECT_EQ(chosen.reels, 1);
    EXPECT_EQ(chosen.recordsWithoutReel, 1);
    EXPECT_EQ(chosen.chips, 3000u);

    RecordTotals both = all;
    both += chosen;
    EXPECT_EQ(both.records, 7);
    EXPECT_EQ(both.chips, 24001u);
}

// A hundred reels near the 32-bit limit overflow an int; the sum must not.
TEST(RecordTotals, SumBeyondThirtyTwoBits)
{
    ReelRecordTable table;
    table.m_count = MAX_RECORDS;
    table.m_param[0][3] = 0.00001;
    const ReelEstimate one = EstimateChipCount(table.m_param[0]);
    ASSERT_TRUE(one.DescribesReel());
    for (int i = 1; i < MAX_RECORDS; ++i)
        table.m_param[i] = table.m_param[0];
    const RecordEstimates estimates(table);
    EXPECT_EQ(TotalOf(estimates, table.RecordNumbers()).chips,
              std::uint64_t(one.estimate.count) * MAX_RECORDS);
    EXPECT_GT(TotalOf(estimates, table.RecordNumbers()).chips, std::uint64_t(INT32_MAX));
}

} // namespace

// An estimate is kept until its record is said to have changed, and only that one is worked out
// again.
TEST(RecordEstimates, KeptUntilTheRecordIsForgotten)
{
    ReelRecordTable table = FiveRecords();
    RecordEstimates estimates(table);
    ASSERT_EQ(estimates[0].estimate.count, 12001);
    ASSERT_EQ(estimates[2].estimate.count, 6000);

    table.m_param[0][3] = 4;
    table.m_param[2][3] = 4;
    EXPECT_EQ(estimates[0].estimate.count, 12001);
    estimates.Forget(0);
    EXPECT_EQ(estimates[0].estimate.count, 3000);
    EXPECT_EQ(estimates[2].estimate.count, 6000);
    estimates.ForgetAll();
    EXPECT_EQ(estimates[2].estimate.count, 3000);
}
