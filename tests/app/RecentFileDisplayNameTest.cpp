/*
 * Runs RecentFileDisplayName over a table of Windows-style and POSIX paths, each with the current
 * folder it is shown from and the text expected, as one parameterised test per NameCase.
 */
#include "QtPrinters.h"
#include "RecentFileList.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    QString path;
    QString currentFolder;
    QString shown;
};

// Gives gtest a readable name for a failing case: its path and its current folder.
void PrintTo(const NameCase &c, std::ostream *out)
{
    *out << c.path.toStdString() << " from " << c.currentFolder.toStdString();
}

class RecentFileDisplayNames : public testing::TestWithParam<NameCase> {};

TEST_P(RecentFileDisplayNames, FitThirtyBytes)
{
    EXPECT_EQ(RecentFileDisplayName(GetParam().path, GetParam().currentFolder), GetParam().shown);
}

// A path in the current folder shows as its bare name, matched case-insensitively for drive paths
// but not for POSIX ones; a longer path keeps its start and last folder around "...", e.g.
// "D:\work\...\line-a\sample.krlv" is exactly 30 characters.
INSTANTIATE_TEST_SUITE_P(
    BothPathStyles, RecentFileDisplayNames,
    testing::Values(
        NameCase{"D:\\work\\reel-data\\records\\line-a\\sample.krlv", "C:\\x",
                 "D:\\work\\...\\line-a\\sample.krlv"},
        NameCase{"\\\\server\\share\\dept\\reels\\2024\\a.krlv", "C:\\x",
                 "\\\\server\\share\\...\\2024\\a.krlv"},
        NameCase{"C:\\abcdefghijklmnopqrstuvwxyz.krlv", "C:\\x", "abcdefghijklmnopqrstuvwxyz.krlv"},
        NameCase{"C:\\Work\\a.krlv", "c:\\work", "a.krlv"},
        NameCase{"/home/u/reel-data/records/line-a/sample.krlv", "/tmp",
                 "/home/.../line-a/sample.krlv"},
        NameCase{"/home/u/a.krlv", "/tmp", "/home/u/a.krlv"},
        NameCase{"/home/u/a.krlv", "/home/u", "a.krlv"},
        NameCase{"/home/U/a.krlv", "/home/u", "/home/U/a.krlv"},
        // Not even "/verylongfolder/.../" and the name fit.
        NameCase{"/verylongfolder/x/abcdefghijklmnopqrstuvw.krlv", "/tmp",
                 "abcdefghijklmnopqrstuvw.krlv"},
        // Double-byte characters count two: 19 characters, but 28 bytes after the volume.
        NameCase{"/home/u/リール/データ/在庫表.krlv", "/tmp", "/home/.../データ/在庫表.krlv"}));

} // namespace
