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

} // namespace
