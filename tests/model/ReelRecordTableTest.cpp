#include "ReelRecordTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

TEST(ReelRecordTable, EverySlotStartsWithTheDefaultRecordAndOneIsInUse)
{
    const ReelRecordTable table;
    EXPECT_EQ(table.m_count, 1);
    const std::uint64_t expected[PARAM_COUNT] = {0x404AF33333333333, 0x4062B99999999999,
                                                 0x3FF4F5C28F5C28F6, 0x4010000000000000,
                                                 0x4048000000000000, 0x3FECA3D70A3D70A4};
    for (int slot = 0; slot < MAX_RECORDS; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(table.m_name[slot], "--------");
        EXPECT_EQ(table.m_image[slot], "");
        EXPECT_EQ(table.m_remark[slot], "");
        EXPECT_EQ(Bits(table.m_offsetX[slot]), 0xBFB999999999999A);
        EXPECT_EQ(Bits(table.m_offsetY[slot]), 0xBFB999999999999A);
        for (int column = 0; column < PARAM_COUNT; ++column)
            EXPECT_EQ(Bits(table.m_param[slot][column]), expected[column]) << column;
    }
}

TEST(ReelRecordTable, ReelMaximumDefaultIsJustBelow149Point8)
{
    const ReelRecordTable table;
    EXPECT_LT(table.m_param[0][PARAM_MAX_DIAMETER], 149.8);
    EXPECT_EQ(std::nextafter(table.m_param[0][PARAM_MAX_DIAMETER], 200.0), 149.8);
}

} // namespace
