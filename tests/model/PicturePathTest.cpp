/*
 * Checks three path helpers against tables that run in either separator style. FolderOfPath cuts a
 * file path back to its folder. MakeImagePathRelative stores a picture path relative to the data
 * folder when the path lies inside it. ComposeImagePath turns a stored path back into a full one.
 * The separator argument selects the style, backslash or slash. Taken together, the stored and
 * load tables show the round trip: a picture inside the folder is stored beginning with a
 * backslash in both styles, and loading joins it under the folder with that style's separator.
 */
#include "PicturePath.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    std::string folder;
    std::string input;
    std::string expected;
    // Slash is the default, so cases that leave it out run in slash style.
    char separator = '/';
};

void PrintTo(const PathCase &c, std::ostream *out)
{
    *out << c.folder << " + " << c.input;
}

class FolderOfPathCases : public testing::TestWithParam<PathCase> {};

TEST_P(FolderOfPathCases, GiveTheFolder)
{
    // Only the input and the separator reach FolderOfPath; these cases leave the folder field
    // empty.
    EXPECT_EQ(FolderOfPath(GetParam().input, GetParam().separator), GetParam().expected);
}

// The folder comes back without a trailing separator: "C:\set1.krlv" gives "C:", a trailing
// separator is dropped, and a file at the root or a bare name gives "".
INSTANTIATE_TEST_SUITE_P(
    BothPathStyles, FolderOfPathCases,
    testing::Values(PathCase{"", "C:\\reels\\set1.krlv", "C:\\reels", '\\'},
                    PathCase{"", "C:\\set1.krlv", "C:", '\\'},
                    PathCase{"", "C:\\reels\\", "C:\\reels", '\\'},
                    PathCase{"", "\\set1.krlv", "", '\\'}, PathCase{"", "set1.krlv", "", '\\'},
                    PathCase{"", "", "", '\\'},
                    // The second byte of 表 (95 5C) counts as a backslash.
                    PathCase{"", "C:\\\x95\x5C.krlv", "C:\\\x95", '\\'},
                    PathCase{"", "/home/u/reels/a.krlv", "/home/u/reels"},
                    PathCase{"", "/home/u/caf\xC3\xA9/a.krlv", "/home/u/caf\xC3\xA9"},
                    PathCase{"", "/a.krlv", ""},
                    // Windows takes "/" too, as its file dialogs hand it out.
                    PathCase{"", "C:/reels/set1.krlv", "C:\\reels", '\\'},
                    // A Linux name may hold a backslash; only "/" separates.
                    PathCase{"", "/home/u/a\\b.krlv", "/home/u"}));

class StoredPathCases : public testing::TestWithParam<PathCase> {};

TEST_P(StoredPathCases, AreRelativeOnlyInsideTheDataFolder)
{
    EXPECT_EQ(MakeImagePathRelative(GetParam().folder, GetParam().input, GetParam().separator),
              GetParam().expected);
}

// A path counts as inside only when the folder matches at its start with the same case and a
// separator follows. So "C:\reels2" and "c:\reels" are kept whole, and so is a path equal to the
// folder, since no file name follows it. An empty folder never makes a path relative.
INSTANTIATE_TEST_SUITE_P(
    BothPathStyles, StoredPathCases,
    testing::Values(PathCase{"C:\\reels", "C:\\reels\\r1.jpg", "\\r1.jpg", '\\'},
                    PathCase{"C:\\reels", "C:\\reels\\pic\\r1.jpg", "\\pic\\r1.jpg", '\\'},
                    PathCase{"C:\\reels", "C:\\reels2\\r1.jpg", "C:\\reels2\\r1.jpg", '\\'},
                    PathCase{"C:\\reels", "D:\\photos\\r1.jpg", "D:\\photos\\r1.jpg", '\\'},
                    PathCase{"C:\\reels", "c:\\reels\\r1.jpg", "c:\\reels\\r1.jpg", '\\'},
                    // What a Windows file dialog hands out is stored as Windows writes it.
                    PathCase{"C:/reels", "C:/reels/pic/r1.jpg", "\\pic\\r1.jpg", '\\'},
                    PathCase{"C:\\reels", "C:/reels/pic/r1.jpg", "\\pic\\r1.jpg", '\\'},
                    PathCase{"C:\\reels", "D:/photos/r1.jpg", "D:\\photos\\r1.jpg", '\\'},
                    PathCase{"/home/u/reels", "/home/u/reels/pic/a.jpg", "\\pic\\a.jpg"},
                    PathCase{"/home/u/reels", "/home/u/reels2/r1.jpg", "/home/u/reels2/r1.jpg"},
                    PathCase{"/home/u/reels", "/srv/reels/pic/a.jpg", "/srv/reels/pic/a.jpg"},
                    PathCase{"/home/u/reels", "/home/u/reels", "/home/u/reels"},
                    // Only the folder at the start counts, not one further in.
                    PathCase{"/reels", "/srv/reels/a.jpg", "/srv/reels/a.jpg"},
                    PathCase{"", "/srv/reels/a.jpg", "/srv/reels/a.jpg"}));

class LoadPathCases : public testing::TestWithParam<PathCase> {};

TEST_P(LoadPathCases, NameTheStoredFile)
{
    EXPECT_EQ(ComposeImagePath(GetParam().folder, GetParam().input, GetParam().separator),
              GetParam().expected);
}

// A stored path that begins with a backslash, or a bare relative one, is put under the folder.
// Backslashes become the style's separator, and a doubled separator collapses to one. A drive
// letter or a leading slash keeps the path as it is. With an empty folder, "\r1.jpg" gives
// "/r1.jpg".
INSTANTIATE_TEST_SUITE_P(
    BothPathStyles, LoadPathCases,
    testing::Values(
        PathCase{"/home/u/reels", "\\pic\\a.jpg", "/home/u/reels/pic/a.jpg"},
        // Written on Windows and travelled with its folder.
        PathCase{"/home/u/reels", "\\pic\\\\r1.jpg", "/home/u/reels/pic/r1.jpg"},
        PathCase{"/home/u/reels", "pic/a.jpg", "/home/u/reels/pic/a.jpg"},
        PathCase{"/home/u/caf\xC3\xA9", "\\r1.png", "/home/u/caf\xC3\xA9/r1.png"},
        PathCase{"/home/u/reels", "/srv/photos/r1.jpg", "/srv/photos/r1.jpg"},
        PathCase{"/home/u/reels", "D:\\photos\\r1.jpg", "D:\\photos\\r1.jpg"},
        // A full path stored with backslashes by an earlier version stays below the folder.
        PathCase{"/home/u/reels", "\\srv\\pic\\a.jpg", "/home/u/reels/srv/pic/a.jpg"},
        PathCase{"", "\\r1.jpg", "/r1.jpg"},
        PathCase{"C:\\reels", "\\r1.jpg", "C:\\reels\\r1.jpg", '\\'},
        PathCase{"C:/reels", "\\pic\\r1.jpg", "C:\\reels\\pic\\r1.jpg", '\\'},
        PathCase{"C:\\reels", "D:\\photos\\r1.jpg", "D:\\photos\\r1.jpg", '\\'}));

} // namespace
