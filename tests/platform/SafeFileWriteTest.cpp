#include "SafeFileWrite.h"
#include "FileBytes.h"
#include "TemporaryFolder.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Tests that need a second user run as root, as CI does, and act as nobody.
constexpr uid_t kNobody = 65534;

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

    // A link `name` to `target` that nobody, another user, put into a shared sticky folder.
    fs::path PlantInSharedFolder(const fs::path &target, const char *name) const
    {
        const fs::path shared = folder / "shared";
        fs::create_directory(shared);
        ::chmod(shared.c_str(), 01777);
        const fs::path planted = shared / name;
        fs::create_symlink(target, planted);
        EXPECT_EQ(::lchown(planted.c_str(), kNobody, kNobody), 0);
        return planted;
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

TEST_F(SafeFileWrite, NewFileTakesTheUmasksModeAndKeepRefusesADanglingLink)
{
    const mode_t old = ::umask(027);
    EXPECT_EQ(Save(folder / "new.krlv", "new"), std::nullopt);
    ::umask(old);
    struct stat status {};
    ::stat((folder / "new.krlv").c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u);

    // A link is a name that exists, even where it leads nowhere.
    fs::create_symlink("nowhere.krlv", folder / "dangling.krlv");
    EXPECT_EQ(Save(folder / "dangling.krlv", "new", ExistingTarget::Keep), EEXIST);
    EXPECT_FALSE(fs::exists(folder / "nowhere.krlv"));
}

TEST_F(SafeFileWrite, LeftoversOfKilledSavesGoOnceAnHourOld)
{
    const std::string old = std::string(kTemporaryFilePrefix) + "0badc0de";
    const std::string recent = std::string(kTemporaryFilePrefix) + "12345678";
    Write(folder / old, "half");
    Write(folder / recent, "half");
    const timespec twoHoursAgo[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
    ::utimensat(AT_FDCWD, (folder / old).c_str(), twoHoursAgo, 0);
    EXPECT_EQ(Save(folder / "reels.krlv", "new"), std::nullopt);
    EXPECT_EQ(Names(), (std::vector<std::string>{recent, "reels.krlv"}));
}

// Another user who watches the folder never reads any of the bytes of a private file's save.
TEST_F(SafeFileWrite, NoOtherUserReadsAPrivateFileWhileItIsSaved)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user";
    ::chmod(folder.c_str(), 0777);
    const fs::path target = folder / "private.krlv";
    Write(target, "secret");
    ::chmod(target.c_str(), 0600);

    const pid_t watcher = ::fork();
    if (watcher == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        // Opens every file of the folder as often as it can until the saves are over.
        int leaks = 0;
        while (!fs::exists(folder / "done")) {
            std::error_code error;
            for (const auto &entry : fs::directory_iterator(folder, error)) {
                std::ifstream in(entry.path(), std::ios::binary);
                char c;
                if (in && in.get(c))
                    ++leaks;
            }
        }
        ::_exit(leaks == 0 ? 0 : 1);
    }
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(Save(target, "secret " + std::to_string(i)), std::nullopt);
    Write(folder / "done", "");
    int status = 0;
    ::waitpid(watcher, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// A link another user put into a shared sticky folder is neither written nor read through.
TEST_F(SafeFileWrite, LinkAnotherUserPlantedInASharedFolderIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to plant a link as a second user";
    const fs::path victim = folder / "victim.krlv";
    Write(victim, "kept");
    const fs::path planted = PlantInSharedFolder(victim, "reels.krlv");

    EXPECT_EQ(Save(planted, "overwritten"), EACCES);
    EXPECT_EQ(Read(victim), "kept");
    std::vector<std::uint8_t> bytes;
    const auto failure = ReadFileBytes(planted.string(), 1024, bytes);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->cause, FileErrorCause::AccessDenied);

    // The user's own link there is followed.
    ASSERT_EQ(::lchown(planted.c_str(), 0, 0), 0);
    EXPECT_EQ(Save(planted, "mine"), std::nullopt);
    EXPECT_EQ(Read(victim), "mine");
}

// The same rule for a planted folder link in the middle of the path: saving shared/sub/x.krlv
// must not replace the victim's own x.krlv where sub leads.
TEST_F(SafeFileWrite, FolderLinkAnotherUserPlantedInASharedFolderIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to plant a link as a second user";
    const fs::path home = folder / "home";
    fs::create_directory(home);
    Write(home / "important.krlv", "kept");
    const fs::path planted = PlantInSharedFolder(home, "sub");

    EXPECT_EQ(Save(planted / "important.krlv", "overwritten"), EACCES);
    EXPECT_EQ(Save(planted / "." / "new.krlv", "new"), EACCES);
    EXPECT_EQ(Read(home / "important.krlv"), "kept");
    EXPECT_FALSE(fs::exists(home / "new.krlv"));
    std::vector<std::uint8_t> bytes;
    const auto failure = ReadFileBytes((planted / "important.krlv").string(), 1024, bytes);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->cause, FileErrorCause::AccessDenied);

    // The user's own folder link is followed, and a new file behind it is no link.
    ASSERT_EQ(::lchown(planted.c_str(), 0, 0), 0);
    EXPECT_EQ(Save(planted / "important.krlv", "mine"), std::nullopt);
    EXPECT_EQ(Read(home / "important.krlv"), "mine");
    EXPECT_EQ(Save(planted / "new.krlv", "new", ExistingTarget::Keep), std::nullopt);
    EXPECT_EQ(Read(home / "new.krlv"), "new");
}

} // namespace
