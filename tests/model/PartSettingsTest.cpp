// The part settings file's text: what a spreadsheet writes reads, what does not is told by its
// line, and what is written reads back.

#include "PartSettings.h"

#include <gtest/gtest.h>

void PrintTo(const PartSettingsFailure &f, std::ostream *out)
{
    *out << "line " << f.line << " problem " << static_cast<int>(f.problem) << " " << f.column;
}

namespace {

const std::string kHeader =
    "part_number,flange_mm,thickness_mm,pitch_mm,remaining_ratio,full_quantity,source,updated\r\n";

PartSetting Setting(std::string part, double flange, double thickness, std::optional<int> full,
                    std::string source = "typed")
{
    return {std::move(part), flange, thickness, 4, 0.9, full, std::move(source), "2024-05-31"};
}

// A spreadsheet's file: a byte-order mark, columns in its own order, LF or CRLF, blanks about
// cells, blank lines, quoted cells holding commas, quotes and a line break, a quantity left empty.
TEST(ReadPartSettings, ReadsWhatASpreadsheetWrites)
{
    const std::string text = "\xEF\xBB\xBF"
                             "updated,source,full_quantity,remaining_ratio,pitch_mm,thickness_mm,"
                             "flange_mm,part_number\n"
                             "2024-05-31,calibrated,10000,0.9,4,0.24,178,GRM155R71C104KA88D\r\n"
                             "\n"
                             " 2024-01-02 ,typed,,1,2, 1.31 ,330,\"RC0603,\"\"10K\"\"\"\n"
                             "2024-02-29,label,5000,0,8,0.5,254,LQW15\n";
    const auto read = ReadPartSettings(text);
    ASSERT_TRUE(std::holds_alternative<std::vector<PartSetting>>(read))
        << testing::PrintToString(std::get<PartSettingsFailure>(read));
    const std::vector<PartSetting> expected = {
        {"GRM155R71C104KA88D", 178, 0.24, 4, 0.9, 10000, "calibrated", "2024-05-31"},
        {"RC0603,\"10K\"", 330, 1.31, 2, 1, std::nullopt, "typed", "2024-01-02"},
        {"LQW15", 254, 0.5, 8, 0, 5000, "label", "2024-02-29"},
    };
    EXPECT_EQ(std::get<std::vector<PartSetting>>(read), expected);
    EXPECT_EQ(std::get<std::vector<PartSetting>>(ReadPartSettings("")).size(), 0u);
    EXPECT_EQ(std::get<std::vector<PartSetting>>(ReadPartSettings(kHeader)).size(), 0u);
}

// The first line that does not read is named, counted as an editor counts lines.
TEST(ReadPartSettings, TellsTheLineThatDoesNotReadAndWhy)
{
    const std::string good = "GRM,178,0.24,4,0.9,10000,calibrated,2024-05-31\n";
    struct Case {
        std::string text;
        PartSettingsFailure failure;
    };
    using enum PartSettingsProblem;
    const std::vector<Case> cases = {
        {"part_number,flange_mm,note\n", {1, UnknownColumn, "note"}},
        {"part_number,flange_mm,thickness_mm,pitch_mm,remaining_ratio,full_quantity,source\n",
         {1, MissingColumn, "updated"}},
        {kHeader.substr(0, kHeader.size() - 2) + ",source\n", {1, ColumnTwice, "source"}},
        {kHeader + good + "\n\nRC,abc,1.31,4,0.9,,typed,2024-05-31\n", {5, BadValue, "flange_mm"}},
        {kHeader + "RC,178,0,4,0.9,,typed,2024-05-31\n", {2, BadValue, "thickness_mm"}},
        {kHeader + "RC,178,1,4,1.5,,typed,2024-05-31\n", {2, BadValue, "remaining_ratio"}},
        {kHeader + "RC,178,1,4,0.9,0,typed,2024-05-31\n", {2, BadValue, "full_quantity"}},
        {kHeader + "RC,178,1,4,0.9,12.5,typed,2024-05-31\n", {2, BadValue, "full_quantity"}},
        {kHeader + "RC,178,1,4,0.9,,guessed,2024-05-31\n", {2, BadValue, "source"}},
        {kHeader + "RC,178,1,4,0.9,,typed,2023-02-29\n", {2, BadValue, "updated"}},
        {kHeader + "RC,178,1,4,0.9,,typed,31.05.2024\n", {2, BadValue, "updated"}},
        {kHeader + ",178,1,4,0.9,,typed,2024-05-31\n", {2, BadValue, "part_number"}},
        {kHeader + good + "GRM,178,1,4\n", {3, WrongCellCount, ""}},
        {kHeader + good + good, {3, PartNumberTwice, "part_number"}},
        {kHeader + "\"A\nB\",178,1,4,0.9,,typed,2024-05-31\n", {2, BadValue, "part_number"}},
        {kHeader + "\"R\nC\" x,178,1,4,0.9,,typed,2024-05-31\n", {3, BadQuotes, ""}},
        {kHeader + good + "\"RC,178\n", {3, BadQuotes, ""}},
        {kHeader + good + "RC,1\"78,1,4,0.9,,typed,2024-05-31\n", {3, BadQuotes, ""}},
    };
    for (const Case &c : cases) {
        const auto read = ReadPartSettings(c.text);
        ASSERT_TRUE(std::holds_alternative<PartSettingsFailure>(read)) << c.text;
        EXPECT_EQ(std::get<PartSettingsFailure>(read), c.failure) << c.text;
    }
}

// What is written reads back as it was: sizes to their last bit, quotes and commas in a part
// number, a quantity or none.
TEST(WritePartSettings, WritesTheHeaderAndALinePerPartThatReadBack)
{
    const std::vector<PartSetting> settings = {
        Setting("GRM155R71C104KA88D", 178, 0.24, 10000, "calibrated"),
        Setting("RC0603,\"10K\"", 330, 0.1 + 0.2, std::nullopt),
    };
    const std::string text = WritePartSettings(settings);
    EXPECT_EQ(text, kHeader + "GRM155R71C104KA88D,178,0.24,4,0.9,10000,calibrated,2024-05-31\r\n"
                              "\"RC0603,\"\"10K\"\"\",330,0.30000000000000004,4,0.9,,typed,"
                              "2024-05-31\r\n");
    EXPECT_EQ(std::get<std::vector<PartSetting>>(ReadPartSettings(text)), settings);
}

// Storing replaces the part's line where it has one and adds one where it has none; the others
// keep their places.
TEST(StorePartSetting, ReplacesThePartsLineOrAddsOne)
{
    std::vector<PartSetting> settings = {Setting("A", 178, 1, std::nullopt),
                                         Setting("B", 178, 1, std::nullopt)};
    StorePartSetting(settings, Setting("A", 330, 0.5, 4000, "calibrated"));
    StorePartSetting(settings, Setting("C", 254, 0.3, std::nullopt));
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_EQ(settings[0], Setting("A", 330, 0.5, 4000, "calibrated"));
    EXPECT_EQ(settings[1].partNumber, "B");
    ASSERT_NE(FindPartSetting(settings, "C"), nullptr);
    EXPECT_EQ(FindPartSetting(settings, "C")->flangeMm, 254);
    EXPECT_EQ(FindPartSetting(settings, "c"), nullptr);
}

} // namespace
