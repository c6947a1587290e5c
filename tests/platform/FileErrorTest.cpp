#include "FileError.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(FileError, MessageNamesTheFileByItsFullPath)
{
    EXPECT_EQ(FileErrorMessage(FileErrorCauseFromErrno(ENOENT), "/home/u/a.krlv"),
              "/home/u/a.krlv が見つかりませんでした。");
    EXPECT_EQ(FileErrorMessage(FileErrorCauseFromErrno(EACCES), "/x"),
              "/x へのアクセスは拒否されました。");
    EXPECT_EQ(FileErrorMessage(FileErrorCauseFromErrno(ENOSPC), "/x"),
              "/x へのアクセス中にディスクがいっぱいになりました。");
    EXPECT_EQ(FileErrorMessage(FileErrorCauseFromErrno(EPROTO), "/x"),
              "/x へのアクセス中に不明なエラーが発生しました。");
    EXPECT_EQ(FileErrorMessage(FileErrorCause::EndOfFile, "/x"),
              "/x の末尾以降にアクセスしようとしました。");
}

// A path of 60 KB would make a message box taller than the screen, its OK button off it.
TEST(FileError, LongPathIsShortenedKeepingItsStartAndEnd)
{
    const std::string folder = "/" + std::string(60000, 'a');
    const std::string message =
        FileErrorMessage(FileErrorCause::FileNotFound, folder + "/\xE3\x83\xAA.krlv");
    EXPECT_EQ(message, "/" + std::string(128, 'a') + "…" + std::string(123, 'a') +
                           "/\xE3\x83\xAA.krlv が見つかりませんでした。");
    // 260 characters, a three-byte one among them, stay whole.
    const std::string fits = std::string(259, 'b') + "\xE3\x83\xAA";
    EXPECT_EQ(FileErrorMessage(FileErrorCause::FileNotFound, fits),
              fits + " が見つかりませんでした。");
}

} // namespace
