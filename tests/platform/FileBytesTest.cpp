/*
 * Checks ReadFileBytes, which fills a caller's vector with a whole file's bytes or returns a
 * FileReadFailure giving its kind and, for a refusal by the system, its cause. The fixture starts
 * the vector non-empty, so each test shows it is replaced on success and emptied on failure.
 */
#include "FileBytes.h"
#include "TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class FileBytes : public testing::Test {
protected:
    // The limit defaults to 1 MiB (1 << 20 bytes).
    std::optional<FileReadFailure> Read(const fs::path &path, std::size_t maxBytes = 1 << 20)
    {
        return ReadFileBytes(path.string(), maxBytes, bytes);
    }

    TemporaryFolder temporary;
    const fs::path &folder = temporary.Path();
    // Starts with three bytes so that an empty vector afterwards proves the read cleared it.
    std::vector<std::uint8_t> bytes{1, 2, 3};
};

TEST_F(FileBytes, RegularFileIsReadWhole)
{
    // The length given to the string keeps its NUL, so four bytes reach the file.
    std::ofstream(folder / "a.krlv", std::ios::binary) << std::string("ab\0c", 4);
    EXPECT_EQ(Read(folder / "a.krlv"), std::nullopt);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'a', 'b', 0, 'c'}));

    // The unnamed stream creates an empty file as it is opened and closed.
    std::ofstream(folder / "empty.krlv");
    EXPECT_EQ(Read(folder / "empty.krlv"), std::nullopt);
    EXPECT_TRUE(bytes.empty());
}

// Each refused before anything is read or allocated, at once: no wait for a pipe's writer.
TEST_F(FileBytes, AnythingButABoundedRegularFileIsRefused)
{
    ::mkfifo((folder / "fifo").c_str(), 0600);
    const fs::path large = folder / "large.krlv";
    std::ofstream(large).close();
    // 65 << 20 is 68,157,440 bytes, one MiB above the 64 << 20 limit passed below.
    fs::resize_file(large, 65 << 20); // sparse
    struct Case {
        fs::path path;
        FileReadFailure::Kind kind;
    };
    // A folder, a pipe and a device are not regular files; reading /dev/zero would never end.
    const Case cases[] = {
        {folder, FileReadFailure::Kind::NotRegularFile},
        {folder / "fifo", FileReadFailure::Kind::NotRegularFile},
        {"/dev/zero", FileReadFailure::Kind::NotRegularFile},
        {large, FileReadFailure::Kind::TooLarge},
    };
    for (const Case &c : cases) {
        const auto failure = Read(c.path, 64 << 20);
        ASSERT_TRUE(failure.has_value()) << c.path;
        EXPECT_EQ(failure->kind, c.kind) << c.path;
        // Each refusal leaves the vector empty, not holding the earlier bytes.
        EXPECT_TRUE(bytes.empty());
    }
}

TEST_F(FileBytes, SystemRefusalCarriesItsCause)
{
    struct Case {
        fs::path path;
        FileErrorCause cause;
    };
    // A 300-byte name is longer than the 255 bytes usual for Linux file systems, and /dev/null is
    // no folder; both count as a bad path.
    const Case cases[] = {
        {folder / "missing.krlv", FileErrorCause::FileNotFound},
        {folder / std::string(300, 'n'), FileErrorCause::BadPath},
        {"/dev/null/a.krlv", FileErrorCause::BadPath},
    };
    for (const Case &c : cases) {
        const auto failure = Read(c.path);
        ASSERT_TRUE(failure.has_value()) << c.path;
        EXPECT_EQ(failure->kind, FileReadFailure::Kind::System);
        EXPECT_EQ(failure->cause, c.cause) << c.path;
    }
}

} // namespace
