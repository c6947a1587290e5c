#include "PicturePath.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    Text input;
    Text expected;
};

class FolderOfPathCases : public testing::TestWithParam<PathCase> {};

TEST_P(FolderOfPathCases, GiveTheFolder)
{
    EXPECT_EQ(FolderOfPath(GetParam().input), GetParam().expected);
}

// Windows paths, and Linux paths in their stored form ("/" turned into "\").
INSTANTIATE_TEST_SUITE_P(BothPathStyles, FolderOfPathCases,
                         testing::Values(PathCase{"C:\\reels\\set1.krlv", "C:\\reels"},
                                         PathCase{"C:\\set1.krlv", "C:"},
                                         PathCase{"C:\\reels\\", "C:\\reels"},
                                         PathCase{"\\set1.krlv", ""}, PathCase{"set1.krlv", ""},
                                         PathCase{"", ""},
                                         PathCase{"\\home\\u\\reels\\a.krlv", "\\home\\u\\reels"},
                                         // The second byte of 表 (95 5C) counts as a backslash.
                                         PathCase{"C:\\\x95\x5C.krlv", "C:\\\x95"}));

class RelativeCases : public testing::TestWithParam<PathCase> {};

TEST_P(RelativeCases, TakeTheDataFolderOut)
{
    EXPECT_EQ(MakeImagePathRelative("C:\\reels", GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(WindowsDataFolder, RelativeCases,
                         testing::Values(PathCase{"C:\\reels\\r1.jpg", "\\r1.jpg"},
                                         PathCase{"C:\\reels\\pic\\r1.jpg", "\\pic\\r1.jpg"},
                                         PathCase{"C:\\reels2\\r1.jpg", "2\\r1.jpg"},
                                         PathCase{"D:\\photos\\r1.jpg", "D:\\photos\\r1.jpg"},
                                         PathCase{"c:\\reels\\r1.jpg", "c:\\reels\\r1.jpg"}));

TEST(PicturePath, RelativeFormRemovesEveryOccurrenceAtCharacterBoundariesOnly)
{
    EXPECT_EQ(MakeImagePathRelative("", "C:\\reels\\r1.jpg"), "C:\\reels\\r1.jpg");
    EXPECT_EQ(MakeImagePathRelative("ab", "aabbx"), "x");
    EXPECT_EQ(MakeImagePathRelative("\\home\\u\\reels", "\\home\\u\\reels\\pic\\r1.jpg"),
              "\\pic\\r1.jpg");
    // "\pic" after the lead byte 95 is no match: its backslash is the second byte of 表.
    EXPECT_EQ(MakeImagePathRelative("\\pic", "\x95\\pic\\pic"), "\x95\\pic");
}

TEST(PicturePath, ComposeJoinsWithABackslash)
{
    EXPECT_EQ(ComposeImagePath("C:\\reels", "\\r1.jpg"), "C:\\reels\\\\r1.jpg");
    EXPECT_EQ(ComposeImagePath("C:\\reels", "D:\\photos\\r1.jpg"), "C:\\reels\\D:\\photos\\r1.jpg");
    EXPECT_EQ(ComposeImagePath("", "\\r1.jpg"), "\\r1.jpg");
}

} // namespace
