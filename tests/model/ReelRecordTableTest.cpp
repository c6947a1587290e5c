/*
 * Checks ReelRecordTable, which keeps MAX_RECORDS slots of parallel per-record fields: a name, an
 * image, a remark, two offsets and PARAM_COUNT parameters. The first m_count slots are the records
 * in use. A fresh table holds the same default record in every slot and uses one. RemoveRecord and
 * MoveRecord keep the used records contiguous and carry each record's fields together. In the
 * tabled cases they return false and leave the table as it was when the index is out of range, the
 * move would pass an end, or the step is not 1 or -1.
 */
#include "ReelRecordTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Reading the bits makes a double comparison exact, so -0.0 and 0.0 stay apart and a default must
// match to its last bit.
std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

TEST(ReelRecordTable, EverySlotStartsWithTheDefaultRecordAndOneIsInUse)
{
    const ReelRecordTable table;
    EXPECT_EQ(table.m_count, 1);
    // The expected bit patterns of the default parameters, in column order.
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
    // Together with the check above, this pins the default as the nearest double below 149.8, not
    // 149.8 itself.
    EXPECT_EQ(std::nextafter(table.m_param[0][PARAM_MAX_DIAMETER], 200.0), 149.8);
}

// Four records named by their number, each with a remark and offset of its own.
ReelRecordTable Numbered(int count)
{
    // Each field gets a value tied to its record: the name and the remark carry the number, and
    // column 3 and offsetX differ per record, so a field left behind during a move shows up.
    ReelRecordTable table;
    table.m_count = count;
    for (int i = 0; i < count; ++i) {
        table.m_name[i] = std::to_string(i + 1);
        table.m_remark[i] = "remark " + std::to_string(i + 1);
        table.m_image[i] = "\\pic\\" + std::to_string(i + 1) + ".jpg";
        table.m_offsetX[i] = i / 10.0;
        table.m_param[i][3] = i + 1;
    }
    return table;
}

std::string Names(const ReelRecordTable &table)
{
    std::string names;
    for (int i = 0; i < table.m_count; ++i)
        names += table.m_name[i] + (table.m_remark[i] == "remark " + table.m_name[i] ? "" : "!");
    return names;
}

struct EditCase {
    const char *operation;
    int index;
    // Zero selects RemoveRecord; any other step is passed to MoveRecord.
    int step; // 0 removes
    bool done;
    const char *names;
};

void PrintTo(const EditCase &c, std::ostream *out)
{
    *out << c.operation << ' ' << c.index;
}

class RecordEdits : public testing::TestWithParam<EditCase> {};

TEST_P(RecordEdits, KeepTheTableContiguousWithWholeRecords)
{
    ReelRecordTable table = Numbered(4);
    const EditCase &c = GetParam();
    const bool done = c.step == 0 ? table.RemoveRecord(c.index) : table.MoveRecord(c.index, c.step);
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(Names(table), c.names);
}

INSTANTIATE_TEST_SUITE_P(Table, RecordEdits,
                         testing::Values(EditCase{"remove first", 0, 0, true, "234"},
                                         EditCase{"remove middle", 1, 0, true, "134"},
                                         EditCase{"remove last", 3, 0, true, "123"},
                                         EditCase{"remove past the end", 4, 0, false, "1234"},
                                         EditCase{"remove before the start", -1, 0, false, "1234"},
                                         EditCase{"move up", 2, -1, true, "1324"},
                                         EditCase{"move down", 2, 1, true, "1243"},
                                         EditCase{"move the first up", 0, -1, false, "1234"},
                                         EditCase{"move the last down", 3, 1, false, "1234"},
                                         EditCase{"move by two", 1, 2, false, "1234"}),
                         [](const testing::TestParamInfo<EditCase> &info) {
                             // GoogleTest parameter names allow only letters, digits and
                             // underscores, so spaces are replaced.
                             std::string name = info.param.operation;
                             for (char &c : name)
                                 c = c == ' ' ? '_' : c;
                             return name;
                         });

TEST(RecordEdits, RemovingFreesTheEndSlotToTheDefaultAndKeepsTheLastRecord)
{
    ReelRecordTable table = Numbered(3);
    ASSERT_TRUE(table.RemoveRecord(0));
    const ReelRecordTable fresh;
    EXPECT_EQ(table.m_count, 2);
    // The slot freed at the end is reset to the fresh table's default and does not keep the third
    // record's old fields.
    EXPECT_EQ(table.m_name[2], fresh.m_name[2]);
    EXPECT_EQ(table.m_image[2], "");
    EXPECT_EQ(table.m_remark[2], "");
    EXPECT_EQ(Bits(table.m_offsetX[2]), Bits(fresh.m_offsetX[2]));
    EXPECT_EQ(table.m_param[2], fresh.m_param[2]);
    // The moved records take all their fields along.
    EXPECT_EQ(table.m_image[0], "\\pic\\2.jpg");
    EXPECT_EQ(table.m_offsetX[0], 0.1);
    EXPECT_EQ(table.m_param[0][3], 2.0);

    ASSERT_TRUE(table.RemoveRecord(1));
    // With one record left, removal is refused, so m_count never drops below one.
    EXPECT_FALSE(table.RemoveRecord(0));
    EXPECT_EQ(table.m_count, 1);
    EXPECT_EQ(table.m_name[0], "2");
}

} // namespace
