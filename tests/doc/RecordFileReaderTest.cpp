/*
 * Reads hand-built and writer-made byte buffers through ReadRecordFile into a ReelRecordTable,
 * checking both the returned result and what the table holds afterwards. As the buffers here lay
 * it out, a file is a four-byte little-endian count followed, per record, by three length-prefixed
 * texts (name, picture path, remark) and 64 bytes of doubles. A text prefix is one byte below
 * 0xff, or 0xff escaping to a 16-bit, then 32-bit, then 64-bit length, and 0xff 0xfe 0xff marks
 * UTF-16 text whose unit count uses the same escapes. A failure reports its kind, record, field
 * and byte offset and keeps whatever was stored before the point of failure.
 */
#include "RecordFileReader.h"
#include "RecordFileWriter.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Repeat(std::uint8_t byte, std::size_t count)
{
    return Bytes(count, byte);
}

// A one-record file whose name field is `nameField`; picture path, remark empty; doubles zero.
Bytes OneRecordWithName(const Bytes &nameField)
{
    // Count 1, the name field, two zero bytes for the empty picture path and remark, then 64 zero
    // bytes for the eight doubles.
    return Concat({{1, 0, 0, 0}, nameField, {0, 0}, Repeat(0, 64)});
}

struct TextCase {
    const char *label;
    Bytes nameField;
    std::string text;
};

void PrintTo(const TextCase &c, std::ostream *out)
{
    *out << c.label;
}

class TextFieldRead : public testing::TestWithParam<TextCase> {};

TEST_P(TextFieldRead, GivesTheText)
{
    ReelRecordTable table;
    const RecordFileReadResult result =
        ReadRecordFile(OneRecordWithName(GetParam().nameField), table);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(table.m_name[0], GetParam().text);
}

// Worked prefixes: {0xff, 2, 0} is the 16-bit escape with length 2, and {0xff, 0xff, 0xff, 2, 0,
// 0, 0} adds the 32-bit escape. In the last case the marker is followed by 0xff 0xfe 0xff, read as
// the 16-bit escape with length 0xfffe, so 65534 zero units give 65534 NUL characters. A UTF-16
// character the narrow text cannot hold becomes '?', and a zero unit keeps a NUL.
INSTANTIATE_TEST_SUITE_P(
    EveryPrefixForm, TextFieldRead,
    testing::Values(
        TextCase{"ZeroByteInside", {3, 'A', 0, 'B'}, std::string("A\0B", 3)},
        TextCase{"SixteenBitLength", {0xff, 2, 0, 'a', 'b'}, "ab"},
        TextCase{"ThirtyTwoBitLength", {0xff, 0xff, 0xff, 2, 0, 0, 0, 'a', 'b'}, "ab"},
        TextCase{"SixtyFourBitLength",
                 Concat({{0xff, 0xff, 0xff}, Repeat(0xff, 4), {2, 0, 0, 0, 0, 0, 0, 0, 'a', 'b'}}),
                 "ab"},
        TextCase{"Utf16", {0xff, 0xfe, 0xff, 2, 'A', 0, 'B', 0}, "AB"},
        TextCase{"Utf16Empty", {0xff, 0xfe, 0xff, 0}, ""},
        TextCase{
            "Utf16Japanese", {0xff, 0xfe, 0xff, 2, 0xea, 0x30, 0xfc, 0x30}, "\x83\x8a\x81\x5b"},
        TextCase{"Utf16Unrepresentable", {0xff, 0xfe, 0xff, 1, 0xe9, 0x00}, "?"},
        TextCase{"Utf16ZeroUnit", {0xff, 0xfe, 0xff, 1, 0, 0}, std::string(1, '\0')},
        TextCase{"Utf16WindowsOnlyBytes",
                 {0xff, 0xfe, 0xff, 5, 0x80, 0, 0xf0, 0xf8, 0xf1, 0xf8, 0xf2, 0xf8, 0xf3, 0xf8},
                 "\x80\xA0\xFD\xFE\xFF"},
        TextCase{"Utf16SixteenBitLength", {0xff, 0xfe, 0xff, 0xff, 1, 0, 'x', 0}, "x"},
        TextCase{"Utf16ThirtyTwoBitLength",
                 {0xff, 0xfe, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 'x', 0},
                 "x"},
        TextCase{"Utf16SecondMarkerIsALength",
                 Concat({{0xff, 0xfe, 0xff, 0xff, 0xfe, 0xff}, Repeat(0, 65534 * 2)}),
                 std::string(65534, '\0')}),
    [](const auto &info) { return std::string(info.param.label); });

struct FailureCase {
    const char *label;
    Bytes nameField;
    RecordReadFailure failure;
};

void PrintTo(const FailureCase &c, std::ostream *out)
{
    *out << c.label;
}

class TextFieldFailure : public testing::TestWithParam<FailureCase> {};

// The count is read before the name, so a failing name leaves m_count at 1 and reports offset 4,
// where the name starts, while slot 0 keeps "before".
TEST_P(TextFieldFailure, StopsAtTheNameAndKeepsItsPreviousText)
{
    ReelRecordTable table;
    table.m_name[0] = "before";
    const auto bytes = Concat({{1, 0, 0, 0}, GetParam().nameField});
    const RecordFileReadResult result = ReadRecordFile(bytes, table);
    EXPECT_EQ(result.failure, GetParam().failure);
    EXPECT_EQ(result.field, RecordField::Name);
    EXPECT_EQ(result.offset, 4u);
    EXPECT_EQ(table.m_count, 1);
    EXPECT_EQ(table.m_name[0], "before");
}

// Lengths are checked against the data left: 0x7ffffffe after the 32-bit escape, with one byte of
// body, is EndOfData rather than an allocation. A 32-bit or 64-bit length of 0x80000000 is
// Generic, and 0x80000000 UTF-16 units, 2^32 bytes, is InvalidArgument.
INSTANTIATE_TEST_SUITE_P(
    ImpossibleOrCutLengths, TextFieldFailure,
    testing::Values(
        FailureCase{"NoPrefix", {}, RecordReadFailure::EndOfData},
        FailureCase{"CutSixteenBitPrefix", {0xff, 0x02}, RecordReadFailure::EndOfData},
        FailureCase{"CutUtf16Prefix", {0xff, 0xfe, 0xff}, RecordReadFailure::EndOfData},
        FailureCase{"BodyShorterThanLength", {5, 'a', 'b'}, RecordReadFailure::EndOfData},
        FailureCase{"HugeLengthIsNotAllocated",
                    {0xff, 0xff, 0xff, 0xfe, 0xff, 0xff, 0x7f, 'a'},
                    RecordReadFailure::EndOfData},
        FailureCase{
            "Utf16BodyCut", {0xff, 0xfe, 0xff, 2, 'A', 0, 'B'}, RecordReadFailure::EndOfData},
        FailureCase{"SixtyFourBitLengthTooLong",
                    Concat({{0xff, 0xff, 0xff}, Repeat(0xff, 4), {0, 0, 0, 0x80, 0, 0, 0, 0}}),
                    RecordReadFailure::Generic},
        FailureCase{"ThirtyTwoBitLengthTooLong",
                    {0xff, 0xff, 0xff, 0, 0, 0, 0x80},
                    RecordReadFailure::Generic},
        FailureCase{"Utf16ByteCountOverflows",
                    {0xff, 0xfe, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0x80},
                    RecordReadFailure::InvalidArgument}),
    [](const auto &info) { return std::string(info.param.label); });

// The five failure kinds map onto two messages: EndOfData and BadRecordCount share one, the
// remaining three share the other.
TEST(RecordFileReader, FailureKindsGiveTheMessagesTheUserSees)
{
    EXPECT_EQ(RecordReadFailureMessage(RecordReadFailure::EndOfData),
              "予期しないファイル形式です。");
    EXPECT_EQ(RecordReadFailureMessage(RecordReadFailure::BadRecordCount),
              "予期しないファイル形式です。");
    for (auto failure : {RecordReadFailure::Generic, RecordReadFailure::OutOfMemory,
                         RecordReadFailure::InvalidArgument})
        EXPECT_EQ(RecordReadFailureMessage(failure), "ドキュメントを開くことに失敗しました。");
}

// A count of zero is accepted and stored, and no slot is read or cleared.
TEST(RecordFileReader, CountZeroSetsTheCountAndTouchesNoSlot)
{
    ReelRecordTable table;
    table.m_count = 7;
    table.m_name[0] = "kept";
    ASSERT_TRUE(ReadRecordFile(Bytes{0, 0, 0, 0}, table).Ok());
    EXPECT_EQ(table.m_count, 0);
    EXPECT_EQ(table.m_name[0], "kept");
}

// Counts of 101, 0xffffffff, 0x7fffffff and 0x80000000 are all refused as BadRecordCount, 101 even
// with a whole record following, and the table's count and slots stay as they were.
TEST(RecordFileReader, CountOutsideTheTableIsRefusedBeforeAnythingIsStored)
{
    const Bytes tooMany = Concat({{101, 0, 0, 0}, WriteRecordFile(ReelRecordTable{})});
    for (const Bytes &bytes : {tooMany, Bytes{0xff, 0xff, 0xff, 0xff},
                               Bytes{0xff, 0xff, 0xff, 0x7f}, Bytes{0, 0, 0, 0x80}}) {
        ReelRecordTable table;
        table.m_count = 3;
        table.m_name[0] = "kept";
        const RecordFileReadResult result = ReadRecordFile(bytes, table);
        EXPECT_EQ(result.failure, RecordReadFailure::BadRecordCount);
        EXPECT_EQ(result.field, RecordField::Count);
        EXPECT_EQ(table.m_count, 3);
        EXPECT_EQ(table.m_name[0], "kept");
    }
}

// Fewer than four count bytes is EndOfData, and the count is not changed.
TEST(RecordFileReader, CutCountIsEndOfData)
{
    ReelRecordTable table;
    table.m_count = 3;
    for (const Bytes &bytes : {Bytes{}, Bytes{1, 0, 0}}) {
        EXPECT_EQ(ReadRecordFile(bytes, table).failure, RecordReadFailure::EndOfData);
        EXPECT_EQ(table.m_count, 3);
    }
}

// The reader stops after the counted records, so trailing bytes, even a UTF-16 marker, do not fail
// the read.
TEST(RecordFileReader, BytesAfterTheLastRecordAreIgnored)
{
    ReelRecordTable written;
    written.m_name[0] = "reel";
    Bytes bytes = WriteRecordFile(written);
    bytes.insert(bytes.end(), {0xff, 0xfe, 1, 2, 3});
    ReelRecordTable read;
    ASSERT_TRUE(ReadRecordFile(bytes, read).Ok());
    EXPECT_EQ(read.m_count, 1);
    EXPECT_EQ(read.m_name[0], "reel");
}

// Fills every slot, past the count too, with texts and numbers tagged by prefix and slot;
// m_param[i][0] is the prefix length times 1000 plus i, so slot 2 of "old" or "new" gives 3002.
ReelRecordTable NumberedTable(const std::string &prefix, int count)
{
    ReelRecordTable table;
    table.m_count = count;
    for (int i = 0; i < MAX_RECORDS; ++i) {
        table.m_name[i] = prefix + std::to_string(i);
        table.m_image[i] = prefix + "img" + std::to_string(i);
        table.m_remark[i] = prefix + "rem" + std::to_string(i);
        table.m_offsetX[i] = i;
        table.m_param[i][0] = prefix.size() * 1000.0 + i;
    }
    return table;
}

TEST(RecordFileReader, TruncatedFileLeavesWhatWasReadBeforeTheCut)
{
    const ReelRecordTable file = NumberedTable("new", 5);
    Bytes bytes = WriteRecordFile(file);
    // Record 2 starts after the count and two records; cut it inside its remark.
    const std::size_t recordSize = (1 + 4) + (1 + 7) + (1 + 7) + 64;
    const std::size_t remarkOffset = 4 + 2 * recordSize + (1 + 4) + (1 + 7);
    bytes.resize(remarkOffset + 3);

    ReelRecordTable table = NumberedTable("old", 10);
    const RecordFileReadResult result = ReadRecordFile(bytes, table);
    EXPECT_EQ(result.failure, RecordReadFailure::EndOfData);
    EXPECT_EQ(RecordReadFailureMessage(result.failure), "予期しないファイル形式です。");
    EXPECT_EQ(result.record, 2);
    EXPECT_EQ(result.field, RecordField::Remark);
    EXPECT_EQ(result.offset, remarkOffset);

    // Count 5 and every field before the cut are stored; record 2's remark and doubles, and
    // records 3 to 9, keep the old table's values.
    EXPECT_EQ(table.m_count, 5);
    EXPECT_EQ(table.m_name[0], "new0");
    EXPECT_EQ(table.m_param[1][0], file.m_param[1][0]);
    EXPECT_EQ(table.m_name[2], "new2");
    EXPECT_EQ(table.m_image[2], "newimg2");
    EXPECT_EQ(table.m_remark[2], "oldrem2");
    EXPECT_EQ(table.m_offsetX[2], 2.0);
    EXPECT_EQ(table.m_param[2][0], 3002.0);
    EXPECT_EQ(table.m_name[3], "old3");
    EXPECT_EQ(table.m_name[9], "old9");
}

TEST(RecordFileReader, CutDoubleNamesItsMeasurementColumn)
{
    Bytes bytes = WriteRecordFile(ReelRecordTable{});
    // The default table writes 79 bytes with the doubles from offset 15: offsets at 15 and 23,
    // param[k] at 31 + 8k, so param[4] starts at 63 and cutting 12 bytes leaves 67, four bytes
    // into it.
    bytes.resize(bytes.size() - 12); // inside column 4
    ReelRecordTable table;
    const RecordFileReadResult result = ReadRecordFile(bytes, table);
    EXPECT_EQ(result.failure, RecordReadFailure::EndOfData);
    EXPECT_EQ(RecordFieldName(result.field, result.column), "param[4]");
    EXPECT_EQ(result.offset, 63u);
}

TEST(RecordFileReader, ShorterFileLeavesLaterSlotsAsTheyWere)
{
    ReelRecordTable table = NumberedTable("old", 10);
    ASSERT_TRUE(ReadRecordFile(WriteRecordFile(NumberedTable("new", 3)), table).Ok());
    // The count becomes 3 while slots 3 to 9 keep their old texts.
    EXPECT_EQ(table.m_count, 3);
    EXPECT_EQ(table.m_name[2], "new2");
    for (int i = 3; i < 10; ++i) {
        EXPECT_EQ(table.m_name[i], "old" + std::to_string(i));
        EXPECT_EQ(table.m_remark[i], "oldrem" + std::to_string(i));
    }
}

} // namespace
