// Text cells a spreadsheet would run as formulas: written behind a "'", read back without it,
// and every text back byte for byte.

#include "FormulaGuard.h"
#include "RecordCsv.h"
#include "RecordFileWriter.h"
#include "RecordImport.h"

#include <gtest/gtest.h>

namespace {

// A text, the cell it must be written as, and a label that also names the generated test.
struct GuardCase {
    const char *label;
    std::string text;
    std::string cell;

    friend void PrintTo(const GuardCase &c, std::ostream *out) { *out << c.label; }
};

class FormulaGuard : public testing::TestWithParam<GuardCase> {};

TEST_P(FormulaGuard, WritesTheCellAndReadsTheTextBack)
{
    // Both directions run for each case, so every guarded cell must read back to exactly its text.
    EXPECT_EQ(GuardedAgainstFormula(GetParam().text), GetParam().cell);
    EXPECT_EQ(WithoutFormulaGuard(GetParam().cell), GetParam().text);
}

// A text is guarded only when its first character starts a formula (=, +, -, @, tab, CR), or when
// leading quotes come before such a character; a text that already starts with quotes before
// anything else, or only quotes, is left alone, since reading drops a quote only where a formula
// start follows it. Later characters, and a leading space, never cause a guard.
INSTANTIATE_TEST_SUITE_P(
    Cells, FormulaGuard,
    testing::Values(GuardCase{"link", "=HYPERLINK(\"http://x\",\"y\")",
                              "'=HYPERLINK(\"http://x\",\"y\")"},
                    GuardCase{"sum", "=1+1", "'=1+1"}, GuardCase{"plus", "+81", "'+81"},
                    GuardCase{"minus", "-5", "'-5"}, GuardCase{"dashes", "--------", "'--------"},
                    GuardCase{"at", "@SUM(A1)", "'@SUM(A1)"}, GuardCase{"tab", "\tx", "'\tx"},
                    GuardCase{"carriage_return", "\rx", "'\rx"},
                    GuardCase{"guard_before_formula", "'=x", "''=x"},
                    GuardCase{"guards_before_formula", "''+1", "'''+1"},
                    GuardCase{"guard_before_text", "'abc", "'abc"},
                    GuardCase{"guard_alone", "'", "'"}, GuardCase{"guards_alone", "''", "''"},
                    GuardCase{"empty", "", ""}, GuardCase{"part_number", "0402", "0402"},
                    GuardCase{"formula_inside", "a=b-c", "a=b-c"},
                    GuardCase{"space_first", " =1", " =1"},
                    GuardCase{"japanese", "\xE3\x83\xAA\xE3\x83\xBC\xE3\x83\xAB",
                              "\xE3\x83\xAA\xE3\x83\xBC\xE3\x83\xAB"}),
    [](const testing::TestParamInfo<GuardCase> &info) { return std::string(info.param.label); });

// Names, remarks and picture paths go out guarded in either encoding and come back exactly.
TEST(FormulaGuardedCsv, ExportsTextCellsGuardedAndImportsThemExactly)
{
    // Row 1 needs guards on name, remark and image; row 2 holds texts that already begin with a
    // quote; row 3 holds a lone quote and a remark with a line break, which forces CSV quoting
    // around the guard.
    ReelRecordTable table;
    table.m_count = 3;
    table.m_name[0] = "=HYPERLINK(\"http://x\",\"y\")";
    table.m_remark[0] = "=1+1";
    table.m_image[0] = "@pic";
    table.m_name[1] = "'=1+1";
    table.m_remark[1] = "'abc";
    table.m_name[2] = "'";
    table.m_remark[2] = "-\r\n+";
    // The record file text of the original is the reference for an exact round trip.
    const auto written = WriteRecordFile(table);
    for (const CsvEncoding encoding : {CsvEncoding::Utf8, CsvEncoding::CodePage932}) {
        const std::string csv = RecordTableToCsv(table, encoding);
        // The guard goes inside the CSV quotes, ahead of the cell's doubled quotes.
        EXPECT_NE(csv.find("\r\n\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\","), std::string::npos)
            << csv;
        EXPECT_NE(csv.find(",'@pic,'=1+1,"), std::string::npos) << csv;
        EXPECT_NE(csv.find("\r\n''=1+1,"), std::string::npos) << csv;
        EXPECT_NE(csv.find(",'abc,"), std::string::npos) << csv;
        EXPECT_NE(csv.find("\r\n',"), std::string::npos) << csv;
        EXPECT_NE(csv.find(",\"'-\r\n+\","), std::string::npos) << csv;
        ReelRecordTable copy;
        ASSERT_EQ(ImportRecords(csv, encoding, copy), std::nullopt);
        // Equal record file text shows that every field came back byte for byte, in both
        // encodings.
        EXPECT_EQ(WriteRecordFile(copy), written);
    }
    // CountCsvRows guards the file name cell as well.
    const std::string counts = CountCsvRows(table, CsvEncoding::Utf8, "=file.krlv");
    EXPECT_TRUE(counts.starts_with("'=file.krlv,1,\"'=HYPERLINK(")) << counts;
}

} // namespace
