// Work folders beside a target: a killed writer's leftover goes with the next one made, a
// folder a running program holds stays, and so does anything that is not a leftover of ours.

#include "PrivateFolder.h"
#include "HangGuard.h"
#include "TemporaryFolder.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A work folder that another process made beside `target` and wrote into; the process is
// killed at once, or holds the folder until Release().
class OtherWriter {
public:
    OtherWriter(const fs::path &target, bool killed)
    {
        int made[2], release[2];
        if (::pipe(made) != 0 || ::pipe(release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(made[0]);
            ::close(release[1]);
            const PrivateFolder folder(target.string());
            std::ofstream(folder.Path() + "/workbook.xlsx") << "half";
            (void)!::write(made[1], folder.Path().c_str(), folder.Path().size());
            ::close(made[1]);
            if (killed)
                ::kill(::getpid(), SIGKILL);
            char byte;
            (void)!::read(release[0], &byte, 1);
            ::_exit(0);
        }
        ::close(made[1]);
        ::close(release[0]);
        m_release = release[1];
        char path[4096];
        const ssize_t length = ::read(made[0], path, sizeof path);
        ::close(made[0]);
        if (length > 0)
            m_folder = fs::path(std::string(path, static_cast<std::size_t>(length))).filename();
        if (killed)
            Release();
    }
    ~OtherWriter() { Release(); }
    OtherWriter(const OtherWriter &) = delete;
    OtherWriter &operator=(const OtherWriter &) = delete;

    const fs::path &Folder() const { return m_folder; }

    void Release()
    {
        if (m_release >= 0)
            ::close(m_release);
        m_release = -1;
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    fs::path m_folder;
};

std::set<fs::path> Names(const fs::path &folder)
{
    std::set<fs::path> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

void MakeOld(const fs::path &path)
{
    const timespec times[2] = {{std::time(nullptr) - 2 * 3600, 0},
                               {std::time(nullptr) - 2 * 3600, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

TEST(PrivateFolder, RemovesTheLeftoversBesideItThatNoRunningProgramHolds)
{
    const HangGuard guard("work folders beside those of other processes");
    const TemporaryFolder temporary;
    const fs::path &beside = temporary.Path();
    const fs::path target = beside / "stock.xlsx";

    OtherWriter running(target, false);
    const OtherWriter killed(target, true);
    ASSERT_FALSE(killed.Folder().empty());
    ASSERT_FALSE(running.Folder().empty());
    const std::string prefix = kWorkFolderPrefix;
    // Not held, but perhaps just made by a program that has not locked it yet.
    fs::create_directory(beside / (prefix + "justmade"));
    fs::create_directory(beside / (prefix + "emptyold"));
    MakeOld(beside / (prefix + "emptyold"));
    // Not leftovers of ours: a file, and a link to a folder with work in it.
    std::ofstream(beside / (prefix + "file")) << "kept";
    fs::create_directory(beside / "elsewhere");
    std::ofstream(beside / "elsewhere" / "workbook.xlsx") << "kept";
    fs::create_directory_symlink(beside / "elsewhere", beside / (prefix + "link"));

    std::set<fs::path> before = Names(beside);
    {
        const PrivateFolder next(target.string());
        ASSERT_TRUE(next.Made());
        std::set<fs::path> after = Names(beside);
        after.erase(fs::path(next.Path()).filename());
        before.erase(killed.Folder());
        before.erase(prefix + "emptyold");
        EXPECT_EQ(after, before);
    }
    EXPECT_TRUE(fs::exists(beside / "elsewhere" / "workbook.xlsx"));

    // Once its program ends, the held folder is a leftover too.
    running.Release();
    const PrivateFolder last(target.string());
    EXPECT_FALSE(fs::exists(beside / running.Folder()));
}

} // namespace
