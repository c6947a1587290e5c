#include "SafeFileWrite.h"
#include "TemporaryFolder.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class SafeFileWrite : public testing::Test {
protected:
    static std::string Read(const fs::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Write(const fs::path &path, const std::string &text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::optional<int> Save(const fs::path &path, const std::string &text,
                                   ExistingTarget existing = ExistingTarget::Replace)
    {
        return WriteFileSafely(path.string(),
                               {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()},
                               existing);
    }
    // Every file of the folder, temporary ones included.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TemporaryFolder temporary;
    const fs::path &folder = temporary.Path();
};

TEST_F(SafeFileWrite, ReplacesTheTargetKeepingItsModeAndLeavesNoTemporaryFile)
{
    const fs::path target = folder / "reels.krlv";
    Write(target, "old");
    ::chmod(target.c_str(), 0640);
    EXPECT_EQ(Save(target, "new"), std::nullopt);
    EXPECT_EQ(Read(target), "new");
    struct stat status {};
    ::stat(target.c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"reels.krlv"});
}

TEST_F(SafeFileWrite, TargetNameOfTwoHundredAndFiftyBytesFitsItsTemporaryFile)
{
    const fs::path target = folder / (std::string(245, 'r') + ".krlv");
    Write(target, "old");
    EXPECT_EQ(Save(target, "new"), std::nullopt);
    EXPECT_EQ(Read(target), "new");
}

TEST_F(SafeFileWrite, SymbolicLinkStaysALinkAndTheFileItPointsToIsReplaced)
{
    fs::create_directory(folder / "data");
    Write(folder / "data" / "real.krlv", "old");
    fs::create_symlink("data/real.krlv", folder / "link.krlv");
    EXPECT_EQ(Save(folder / "link.krlv", "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.krlv")));
    EXPECT_EQ(Read(folder / "data" / "real.krlv"), "new");
    EXPECT_EQ(Names(), (std::vector<std::string>{"data", "link.krlv"}));

    // A link whose file does not exist yet creates that file.
    fs::create_symlink("data/later.krlv", folder / "dangling.krlv");
    EXPECT_EQ(Save(folder / "dangling.krlv", "first"), std::nullopt);
    EXPECT_EQ(Read(folder / "data" / "later.krlv"), "first");
}

TEST_F(SafeFileWrite, KeepingAnExistingTargetLeavesAFileThatAppearedMeanwhile)
{
    const fs::path target = folder / "raced.krlv";
    Write(target, "appeared");
    EXPECT_EQ(Save(target, "new", ExistingTarget::Keep), EEXIST);
    EXPECT_EQ(Read(target), "appeared");
    EXPECT_EQ(Names(), std::vector<std::string>{"raced.krlv"});

    EXPECT_EQ(Save(folder / "fresh.krlv", "new", ExistingTarget::Keep), std::nullopt);
    EXPECT_EQ(Read(folder / "fresh.krlv"), "new");
}

TEST_F(SafeFileWrite, FailureKeepsTheOldFileByteForByte)
{
    const fs::path target = folder / "missing" / "a.krlv";
    EXPECT_EQ(Save(target, "new"), ENOENT);

    // A file-size limit stops the write part way, as a full disk does.
    const fs::path kept = folder / "kept.krlv";
    Write(kept, "old bytes");
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(Save(kept, "new and longer bytes") == EFBIG ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Read(kept), "old bytes");
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.krlv"});
}

} // namespace
