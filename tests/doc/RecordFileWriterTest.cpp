/*
 * Checks WriteRecordFile byte for byte against the default one-record table and an empty table,
 * checks the length prefix it picks for names at each size boundary, and reads random tables back
 * through ReadRecordFile to show that texts and doubles return bit for bit. Only the first m_count
 * slots are written, so an empty table is just its count.
 */
#include "RecordFileWriter.h"
#include "RecordFileReader.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(RecordFileWriter, DefaultDocumentIsThe79ByteFile)
{
    // 79 bytes: four of count, nine of name (length 8 and eight dashes), two empty texts and 64
    // for eight doubles.
    const Bytes expected = {
        0x01, 0x00, 0x00, 0x00,                              // count 1
        0x08, '-',  '-',  '-',  '-',  '-',  '-',  '-',  '-', // name
        0x00, 0x00,                                          // picture path, remark
        0x9a, 0x99, 0x99, 0x99, 0x99, 0x99, 0xb9, 0xbf,      // offset x -0.1
        0x9a, 0x99, 0x99, 0x99, 0x99, 0x99, 0xb9, 0xbf,      // offset y -0.1
        0x33, 0x33, 0x33, 0x33, 0x33, 0xf3, 0x4a, 0x40,      // 53.9
        0x99, 0x99, 0x99, 0x99, 0x99, 0xb9, 0x62, 0x40,      // 149.79999999999998
        0xf6, 0x28, 0x5c, 0x8f, 0xc2, 0xf5, 0xf4, 0x3f,      // 1.31
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x40,      // 4.0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x48, 0x40,      // 48.0
        0xa4, 0x70, 0x3d, 0x0a, 0xd7, 0xa3, 0xec, 0x3f,      // 0.895
    };
    EXPECT_EQ(WriteRecordFile(ReelRecordTable{}), expected);
}

TEST(RecordFileWriter, EmptyTableIsTheFourCountBytes)
{
    ReelRecordTable table;
    table.m_count = 0;
    EXPECT_EQ(WriteRecordFile(table), (Bytes{0, 0, 0, 0}));
}

struct PrefixCase {
    std::size_t length;
    Bytes prefix;
};

void PrintTo(const PrefixCase &c, std::ostream *out)
{
    *out << "length " << c.length;
}

class LengthPrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(LengthPrefix, IsWrittenInItsFormAndReadBack)
{
    ReelRecordTable table;
    table.m_name[0] = std::string(GetParam().length, 'n');
    const Bytes bytes = WriteRecordFile(table);
    const auto &prefix = GetParam().prefix;
    ASSERT_GE(bytes.size(), 4 + prefix.size());
    EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 4 + prefix.size()), prefix);
    // Four count bytes, the prefix, the name body, two empty texts and 64 bytes of doubles.
    EXPECT_EQ(bytes.size(), 4 + prefix.size() + GetParam().length + 2 + 64);

    ReelRecordTable read;
    // Cleared first so the check shows the read stored the name.
    read.m_name[0].clear();
    ASSERT_TRUE(ReadRecordFile(bytes, read).Ok());
    EXPECT_EQ(read.m_name[0], table.m_name[0]);
}

// Below 255 a length takes one byte; from 255 it takes the 0xff escape and a 16-bit length, 300
// being 0x012c written as 0x2c, 0x01. 65534 and 65535 take the 32-bit form because 0xff 0xfe 0xff
// is the reader's UTF-16 marker and 0xffff its next escape; 70000 is 0x011170.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, LengthPrefix,
    testing::Values(PrefixCase{0, {0x00}}, PrefixCase{254, {0xfe}},
                    PrefixCase{255, {0xff, 0xff, 0x00}}, PrefixCase{300, {0xff, 0x2c, 0x01}},
                    PrefixCase{65533, {0xff, 0xfd, 0xff}},
                    PrefixCase{65534, {0xff, 0xff, 0xff, 0xfe, 0xff, 0x00, 0x00}},
                    PrefixCase{65535, {0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00}},
                    PrefixCase{70000, {0xff, 0xff, 0xff, 0x70, 0x11, 0x01, 0x00}}));

// Random texts of every byte value and random bit patterns, NaN payloads included.
ReelRecordTable RandomTable(std::mt19937_64 &random, int count)
{
    // Lengths of 0 to 299 reach both the one-byte and the 16-bit prefix, and each char takes any
    // byte value.
    const auto text = [&random] {
        std::string s(random() % 300, '\0');
        for (char &c : s)
            c = static_cast<char>(random());
        return s;
    };
    // Any 64-bit pattern, NaNs included, which is why records are compared through std::bit_cast
    // rather than ==.
    const auto number = [&random] { return std::bit_cast<double>(random()); };
    ReelRecordTable table;
    table.m_count = count;
    // Slots past the count are filled too, so a read that stored beyond the count would still be
    // compared only up to it.
    for (int i = 0; i < MAX_RECORDS; ++i) {
        table.m_name[i] = text();
        table.m_image[i] = text();
        table.m_remark[i] = text();
        table.m_offsetX[i] = number();
        table.m_offsetY[i] = number();
        for (double &value : table.m_param[i])
            value = number();
    }
    return table;
}

void ExpectSameRecords(const ReelRecordTable &a, const ReelRecordTable &b, int count)
{
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.m_name[i], b.m_name[i]);
        EXPECT_EQ(a.m_image[i], b.m_image[i]);
        EXPECT_EQ(a.m_remark[i], b.m_remark[i]);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.m_offsetX[i]),
                  std::bit_cast<std::uint64_t>(b.m_offsetX[i]));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.m_offsetY[i]),
                  std::bit_cast<std::uint64_t>(b.m_offsetY[i]));
        for (int c = 0; c < PARAM_COUNT; ++c)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(a.m_param[i][c]),
                      std::bit_cast<std::uint64_t>(b.m_param[i][c]));
    }
}

TEST(RecordFileRoundTrip, RandomTablesComeBackBitForBit)
{
    std::mt19937_64 random(20261215);
    // Counts from none to 100; the fixed seed makes every run use the same tables.
    for (int count : {0, 1, 37, 99, 100}) {
        SCOPED_TRACE(count);
        const ReelRecordTable written = RandomTable(random, count);
        ReelRecordTable read;
        ASSERT_TRUE(ReadRecordFile(WriteRecordFile(written), read).Ok());
        EXPECT_EQ(read.m_count, count);
        ExpectSameRecords(read, written, count);
    }
}

} // namespace
