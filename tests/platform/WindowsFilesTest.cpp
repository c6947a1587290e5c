// What the platform's file calls do on Windows where it differs from a POSIX system: replacing
// a file that exists, device names that exist in every folder, paths written with "\".

#include "FileBytes.h"
#include "SafeFileWrite.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(const std::string &text)
{
    return {text.begin(), text.end()};
}

std::string Content(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(WindowsSafeWrite, ReplacesAnExistingFileAndLeavesNoTemporaryBehind)
{
    const TemporaryFolder folder;
    const std::string target = (folder.Path() / "stock.krlv").string();
    ASSERT_FALSE(WriteFileSafely(target, Bytes("old")));
    ASSERT_FALSE(WriteFileSafely(target, Bytes("new")));
    EXPECT_EQ(Content(target), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(WindowsSafeWrite, KeepsAnExistingFileWhenAskedTo)
{
    const TemporaryFolder folder;
    const std::string target = (folder.Path() / "stock.krlv").string();
    ASSERT_FALSE(WriteFileSafely(target, Bytes("old")));
    EXPECT_EQ(WriteFileSafely(target, Bytes("new"), ExistingTarget::Keep), EEXIST);
    EXPECT_EQ(Content(target), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(WindowsSafeWrite, TakesAPathWrittenWithBackslashes)
{
    const TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "reels");
    const std::string target = folder.Path().string() + "\\reels\\stock.krlv";
    ASSERT_FALSE(WriteFileSafely(target, Bytes("records")));
    std::vector<std::uint8_t> read;
    ASSERT_FALSE(ReadFileBytes(target, 1024, read));
    EXPECT_EQ(read, Bytes("records"));
}

// CON, NUL, COM1 and the like are devices in every folder: a save to them would report
// success and keep nothing, and a read would wait for a keyboard.
TEST(WindowsDeviceNames, AreNeitherWrittenNorRead)
{
    const TemporaryFolder folder;
    for (const char *name : {"NUL", "con.krlv", "Com1.krlv", "LPT9", "aux.txt"}) {
        SCOPED_TRACE(name);
        const std::string path = (folder.Path() / name).string();
        EXPECT_TRUE(WriteFileSafely(path, Bytes("records")));
        std::vector<std::uint8_t> read;
        const auto failure = ReadFileBytes(path, 1024, read);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, FileReadFailure::Kind::NotRegularFile);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 0);
}

TEST(WindowsDeviceNames, AreOnlyTheWholeStem)
{
    const TemporaryFolder folder;
    const std::string path = (folder.Path() / "console.krlv").string();
    ASSERT_FALSE(WriteFileSafely(path, Bytes("records")));
    EXPECT_EQ(Content(path), "records");
}

} // namespace
