/*
 * Tests the readers and writers that move record text in and out, and checks each result or
 * refusal text exactly. ReadCsv splits text into rows or names the first malformed row, and
 * CsvLine quotes cells on the way out. ReadNumberStrictly and ShortestNumber convert numbers with
 * no tolerance for stray characters, and ReadJson keeps number texts as written. ImportRecords is
 * checked for the message each refusal gives, for the 100-record limit, for header columns in any
 * order, and for how it chooses between UTF-8 and code page 932 when no encoding is given. Every
 * test builds its own table, so no state passes between tests.
 */
#include "Csv.h"
#include "JsonReader.h"
#include "NumberText.h"
#include "RecordImport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One CSV text and the rows ReadCsv must return for it, compared with == so the count of cells
// matters as well as their text.
struct CsvCase {
    std::string text;
    std::vector<CsvRow> rows;
};

// The text with its line ends and quotes named, so every case has a readable name.
void PrintTo(const CsvCase &c, std::ostream *out)
{
    // Naming CR, LF and the quote keeps raw control characters and quotes out of the printed case;
    // for example "a,b\r\n" prints as a,bCRLF.
    for (const char character : c.text) {
        if (character == '\r')
            *out << "CR";
        else if (character == '\n')
            *out << "LF";
        else if (character == '"')
            *out << "QUOTE";
        else
            *out << character;
    }
}

// Empty fixture: each CsvCase below runs GivesTheCells once.
class CsvReading : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvReading, GivesTheCells)
{
    std::string error;
    // A failed read gives an empty result and fills error, which is streamed so a failing case
    // shows the reader's own reason.
    const auto rows = ReadCsv(GetParam().text, error);
    ASSERT_TRUE(rows) << error;
    EXPECT_EQ(*rows, GetParam().rows);
}

// Cases cover CRLF and bare LF line ends, a last line with no line end, doubled quotes inside a
// quoted cell, a line break kept inside quotes, blank lines (LF alone, then CRLF alone) dropped
// while empty cells in a row are kept, and empty text giving no rows at all.
INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvReading,
    testing::Values(CsvCase{"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
                    CsvCase{"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
                    CsvCase{"\"x,y\",\"say \"\"hi\"\"\"\n", {{"x,y", "say \"hi\""}}},
                    CsvCase{"\"two\r\nlines\",z\r\n", {{"two\r\nlines", "z"}}},
                    CsvCase{"a,,\"\"\n\n\r\nb,c,d\n", {{"a", "", ""}, {"b", "c", "d"}}},
                    CsvCase{"", {}}));

TEST(Csv, MalformedTextNamesTheRow)
{
    // Rows are counted from 1 and the one named is where the fault lies: in "a\n\"open" the quote
    // opens on row 2 and the text ends before it closes.
    const std::pair<std::string, std::string> cases[] = {
        {"a\n\"open", "row 2: a quoted cell is not closed"},
        {"a\nb\"c", "row 2: a quote inside an unquoted cell"},
        {"\"a\"b", "row 1: text after a quoted cell"},
    };
    for (const auto &[text, message] : cases) {
        std::string error;
        EXPECT_FALSE(ReadCsv(text, error)) << text;
        EXPECT_EQ(error, message);
    }
}

// Only cells holding a comma, quote or line feed are quoted, with inner quotes doubled; the empty
// last cell stays bare, and the line still ends in CRLF although one cell holds a bare LF.
TEST(Csv, LineQuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(CsvLine({"plain", "a,b", "q\"q", "l\nl", ""}),
              "plain,\"a,b\",\"q\"\"q\",\"l\nl\",\r\n");
}

TEST(NumberText, ReadsWholeNumbersAndTheThreeWordsOnly)
{
    // The long value must come back as the very same double, so reading keeps every digit it is
    // given.
    EXPECT_EQ(ReadNumberStrictly("149.79999999999998"), 149.79999999999998);
    EXPECT_EQ(ReadNumberStrictly("1e-3"), 0.001);
    // EXPECT_EQ cannot tell -0 from 0, so the sign bit is checked directly.
    EXPECT_TRUE(std::signbit(*ReadNumberStrictly("-0")));
    EXPECT_EQ(ReadNumberStrictly("-inf"), -INFINITY);
    // NaN never equals itself, so it is tested with isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(*ReadNumberStrictly("nan")));
    // Refused: empty text, surrounding spaces, a plus sign, a decimal comma, hex, a unit, and any
    // other spelling of infinity or NaN.
    for (const char *bad :
         {"", " 1", "1 ", "+1", "1,5", "0x10", "1.5mm", "Infinity", "NaN", "inf "})
        EXPECT_EQ(ReadNumberStrictly(bad), std::nullopt) << bad;
    // ShortestNumber gives the fewest digits that read back as the same double: 0.1 + 0.2 is not
    // 0.3, so all 17 significant digits appear.
    EXPECT_EQ(ShortestNumber(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(ShortestNumber(-INFINITY), "-inf");
}

TEST(JsonReader, ResolvesEscapesAndKeepsNumberTexts)
{
    std::string error;
    const auto value =
        ReadJson(R"({"a": ["x\u0000\"\u30EA\ud83d\ude00", -0, 1e5], "b": true})", error);
    ASSERT_TRUE(value) << error;
    // The expected text is built with an explicit length of 10 because of the zero byte inside it,
    // where a plain C string would end.
    EXPECT_EQ(value->members[0].items[0].text,
              std::string("x\0\"\xE3\x83\xAA\xF0\x9F\x98\x80", 10));
    // Number texts are kept as written, so -0 stays "-0" rather than a converted 0.
    EXPECT_EQ(value->members[0].items[1].text, "-0");
    EXPECT_TRUE(value->members[1].boolean);
    // Refused: an unclosed object, a trailing comma, a lone high surrogate, a missing colon, text
    // after the value, and a raw tab inside a string.
    for (const char *bad : {"{", "[1,]", R"("\ud800")", R"({"a" 1})", "[1] x", "\"a\tb\""})
        EXPECT_FALSE(ReadJson(bad, error)) << bad;
    // A hundred unclosed brackets: the message must be about depth, so nesting is checked before
    // the missing closers are noticed.
    EXPECT_FALSE(ReadJson(std::string(100, '['), error));
    EXPECT_EQ(error.find("nested too deeply") != std::string::npos, true) << error;
}

// Each case pairs import text with the exact message ImportRecords must return; no encoding is
// passed, so import picks one itself.
class ImportErrors : public testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(ImportErrors, NameTheirRowAndColumn)
{
    ReelRecordTable table;
    // ImportRecords returns a message on failure and nothing on success.
    const auto error = ImportRecords(GetParam().first, std::nullopt, table);
    ASSERT_TRUE(error) << GetParam().first;
    EXPECT_EQ(*error, GetParam().second);
}

// The CSV header is row 1, so the first record is row 2; JSON records count from 1. The zero-byte
// case is built with length 50 so the string keeps its zero byte and the cells after it. The last
// cases refuse values at their cell, or at the record when only the values together fail, as p2 at
// 1e-4 does with the other values shown.
INSTANTIATE_TEST_SUITE_P(
    Csv, ImportErrors,
    testing::Values(
        std::pair{std::string("name,pitch\nx,4\n"), std::string("row 1: unknown column \"pitch\"")},
        std::pair{std::string("name,p0,name\n"),
                  std::string("row 1: column \"name\" appears twice")},
        std::pair{std::string("p3,name,p0,p1,p2,p4,p5\n4,ok,1,1,1,1,1\n4mm,bad,1,1,1,1,1\n"),
                  std::string("row 3, column p3: \"4mm\" is not a number")},
        std::pair{std::string("p0,name,p1,p2,p3,p4,p5\n1,caf\xC3\xA9,1,1,1,1,1\n"),
                  std::string("row 2, column name: \"caf\xC3\xA9\" holds a character code page 932 "
                              "cannot hold")},
        std::pair{std::string("name,p0,p1,p2,p3,p4,p5,remark\nx,1,1,1,1,1,1,\"a\0b\"\n", 50),
                  std::string("row 2, column remark: a zero byte, which CSV cannot carry")},
        std::pair{std::string("name,p0,p1,p2,p3,p4,p5\nx\n"),
                  std::string("row 2: 1 cells where the header has 7")},
        std::pair{std::string("name,p0,p1,p2,p3,p4,image\nx,1,1,1,1,1,a.jpg\n"),
                  std::string("row 1: the column \"p5\" is missing")},
        std::pair{std::string("p0,p1,p2,p3,p4,p5\n1,1,1,1,1,1\n"),
                  std::string("row 1: the column \"name\" is missing")},
        // Neither UTF-8 nor code page 932: the lead byte 0x81 followed by a line feed's 0x0A.
        std::pair{std::string("name,p0,p1,p2,p3,p4,p5\n\x83\x8A,1,1,1,1,1,1\n\x81,1,1,1,1,1,1\n"),
                  std::string("row 3, column name: bytes that are neither UTF-8 nor code page 932 "
                              "(read as code page 932, since the file is not UTF-8)")},
        std::pair{std::string(""), std::string("the CSV has no header row")},
        std::pair{std::string(R"({"count": 2, "records": [{}]})"),
                  std::string("\"count\" does not match the 1 records")},
        std::pair{std::string(R"({"records": [{"name": "a"}, {"param": [1, 2, 3]}]})"),
                  std::string("record 2, field param: not an array of 6 numbers")},
        std::pair{std::string(R"({"records": [{"colour": "red"}]})"),
                  std::string("record 1: unknown field \"colour\"")},
        // Values that describe no reel are refused at their cell, or at their record.
        std::pair{std::string("name,p0,p1,p2,p3,p4,p5\nx,53.9,150,-0.7,4,48,0.9\n"),
                  std::string("row 2, column p2: p2 must be a number above 0")},
        std::pair{std::string("name,p0,p1,p2,p3,p4,p5\nx,53.9,150,1.31,4,48,nan\n"),
                  std::string("row 2, column p5: p5 must be a number from 0 to 1")},
        std::pair{std::string("name,p0,p1,p2,p3,p4,p5\nx,53.9,150,1e-4,4,48,0.9\n"),
                  std::string("row 2: the reel would have more than 100000 turns")},
        std::pair{std::string(R"({"records": [{"param": [1, 2, 0.5, 0, 4, 1]}]})"),
                  std::string("record 1, field param[3]: p3 must be a number above 0")}));

TEST(Import, HundredAndOneRowsAreRefused)
{
    // Every row has all seven columns so that only the record count can fail.
    std::string csv = "name,p0,p1,p2,p3,p4,p5\n";
    for (int i = 0; i < 101; ++i)
        csv += std::to_string(i) + "r,1,1,1,1,1,1\n";
    ReelRecordTable table;
    EXPECT_EQ(ImportRecords(csv, CsvEncoding::Utf8, table),
              "more than 100 records: a record file holds at most 100");
    // Erasing from "100r" to the end drops the last row, leaving exactly 100 records, which import
    // accepts.
    csv.erase(csv.rfind("100r"));
    EXPECT_EQ(ImportRecords(csv, CsvEncoding::Utf8, table), std::nullopt);
    EXPECT_EQ(table.m_count, 100);
}

TEST(Import, ColumnsComeInAnyOrderAndOptionalOnesTakeANewRecordsValues)
{
    ReelRecordTable table;
    const ReelRecordTable fresh;
    // The header starts with a UTF-8 byte order mark and lists the columns in shuffled order; the
    // mark must not stick to the first header name, or p3 would be an unknown column.
    ASSERT_EQ(ImportRecords("\xEF\xBB\xBFp3,name,p5,p4,p2,p1,p0\r\n"
                            "2.5,\"\xE3\x83\xAA\xE3\x83\xBC\xE3\x83\xAB\",0.9,4,1,178,60\r\n",
                            std::nullopt, table),
              std::nullopt);
    EXPECT_EQ(table.m_count, 1);
    // With no encoding given, the UTF-8 name is stored as code page 932 bytes in the table.
    EXPECT_EQ(table.m_name[0], "\x83\x8A\x81\x5B\x83\x8B");
    EXPECT_EQ(table.m_param[0][3], 2.5);
    EXPECT_EQ(table.m_param[0][1], 178);
    // A default table supplies the expected values for the columns the header leaves out.
    EXPECT_EQ(table.m_image[0], fresh.m_image[0]);
    EXPECT_EQ(table.m_offsetX[0], fresh.m_offsetX[0]);
}

// A label, the name cell, the encoding passed (none lets import decide), and the code page 932
// bytes the table must then hold.
struct CsvTextCase {
    const char *label;
    std::string cells;
    std::optional<CsvEncoding> encoding;
    std::string name; // in code page 932

    // Printing only the label keeps the raw bytes of the case out of test names and failure
    // output.
    friend void PrintTo(const CsvTextCase &c, std::ostream *out) { *out << c.label; }
};

class CsvTexts : public testing::TestWithParam<CsvTextCase> {};

TEST_P(CsvTexts, AreReadInTheEncodingGivenOrTheOneTheFileIsIn)
{
    ReelRecordTable table;
    // The other six cells are all 1, so only the name cell varies between cases.
    const std::string csv = "name,p0,p1,p2,p3,p4,p5\n" + GetParam().cells + ",1,1,1,1,1,1\n";
    ASSERT_EQ(ImportRecords(csv, GetParam().encoding, table), std::nullopt);
    EXPECT_EQ(table.m_name[0], GetParam().name);
}

// With no encoding given, valid UTF-8 is converted, while bytes that are not UTF-8 are kept as
// code page 932, which is why the first two cases store the same bytes.
INSTANTIATE_TEST_SUITE_P(
    Import, CsvTexts,
    testing::Values(
        // "リール" as UTF-8, and as a Japanese spreadsheet saves plain CSV (Shift-JIS).
        CsvTextCase{"UTF-8 found", "\xE3\x83\xAA\xE3\x83\xBC\xE3\x83\xAB", std::nullopt,
                    "\x83\x8A\x81\x5B\x83\x8B"},
        CsvTextCase{"Shift-JIS found", "\x83\x8A\x81\x5B\x83\x8B", std::nullopt,
                    "\x83\x8A\x81\x5B\x83\x8B"},
        CsvTextCase{"Shift-JIS told", "\x83\x8A\x81\x5B\x83\x8B", CsvEncoding::CodePage932,
                    "\x83\x8A\x81\x5B\x83\x8B"},
        // Told code page 932, bytes are taken as they are, even those it does not define.
        CsvTextCase{"undefined bytes told", "\x81\x7F", CsvEncoding::CodePage932, "\x81\x7F"}));

// Naming UTF-8 turns off the fall back to code page 932: bytes that import takes when no encoding
// is given are refused here.
TEST(Import, Utf8GivenForAFileThatIsNotSaysSo)
{
    ReelRecordTable table;
    EXPECT_EQ(
        ImportRecords("name,p0,p1,p2,p3,p4,p5\n\x83\x8A,1,1,1,1,1,1\n", CsvEncoding::Utf8, table),
        "row 2, column name: bytes that are not UTF-8");
}

} // namespace
