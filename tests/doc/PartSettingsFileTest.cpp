// The part settings file on disk: started where missing, its part's line replaced, and never
// written over when it does not read or the setting is one it cannot hold.

#include "PartSettingsFile.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Reads the whole file in binary, so comparisons see its bytes without line-ending translation.
std::string Content(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every setting built here differs only in part and thickness, so equality checks turn on those
// two.
PartSetting Setting(std::string part, double thickness)
{
    return {std::move(part), 178, thickness, 4, 0.9, std::nullopt, "calibrated", "2024-05-31"};
}

TEST(PartSettingsFile, IsStartedWhereMissingAndKeepsOneLinePerPart)
{
    const TemporaryFolder folder;
    // The data and Korlavo folders do not exist in the fresh temporary folder, so loading reports
    // Missing rather than a parse failure.
    const std::string path = (folder.Path() / "data" / "Korlavo" / "part-settings.csv").string();
    const auto missing = LoadPartSettingsFile(path);
    ASSERT_TRUE(std::holds_alternative<PartSettingsFileFailure>(missing));
    EXPECT_TRUE(std::get<PartSettingsFileFailure>(missing).Missing());

    // std::nullopt means the setting was stored; the first call starts the file together with its
    // folders.
    EXPECT_EQ(StorePartSettingInFile(path, Setting("A", 0.3)), std::nullopt);
    EXPECT_EQ(StorePartSettingInFile(path, Setting("B", 0.4)), std::nullopt);
    // A second store for part A replaces A's line, so the file reads back with A first, now 0.5,
    // then B.
    EXPECT_EQ(StorePartSettingInFile(path, Setting("A", 0.5)), std::nullopt);
    const auto read = LoadPartSettingsFile(path);
    ASSERT_TRUE(std::holds_alternative<std::vector<PartSetting>>(read));
    EXPECT_EQ(std::get<std::vector<PartSetting>>(read),
              (std::vector{Setting("A", 0.5), Setting("B", 0.4)}));
}

TEST(PartSettingsFile, IsNeverWrittenOverWhenItDoesNotReadOrTheSettingCannotBeHeld)
{
    const TemporaryFolder folder;
    const auto path = folder.Path() / "part-settings.csv";
    const std::string edited = "part_number,flange_mm,thickness_mm,pitch_mm,remaining_ratio,"
                               "full_quantity,source,updated\nA,178,0.3,4,0.9,,typed,2024-05-31\n"
                               "B,178,0.3mm,4,0.9,,typed,2024-05-31\n";
    std::ofstream(path, std::ios::binary) << edited;

    const auto notParsed = StorePartSettingInFile(path.string(), Setting("C", 0.3));
    ASSERT_TRUE(notParsed);
    EXPECT_EQ(notParsed->kind, PartSettingsFileFailure::Kind::NotParsed);
    EXPECT_EQ(notParsed->parse.line, 3);
    // The refused store leaves the edited text byte for byte.
    EXPECT_EQ(Content(path), edited);

    // Removed so the next check shows that a refused setting does not start a file either.
    std::filesystem::remove(path);
    // A thickness of -1 is not held; the failure names the thickness_mm column and no file is
    // created.
    const auto notHeld = StorePartSettingInFile(path.string(), Setting("C", -1));
    ASSERT_TRUE(notHeld);
    EXPECT_EQ(notHeld->kind, PartSettingsFileFailure::Kind::SettingNotHeld);
    EXPECT_EQ(notHeld->parse.column, "thickness_mm");
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
