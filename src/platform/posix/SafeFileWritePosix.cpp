#include "SafeFileWrite.h"

#include "LinkResolver.h"
#include "PosixStamp.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Leftovers of saves killed half-way are removed once they are this old; a save running now
// is never that slow.
constexpr auto kLeftoverAge = std::chrono::hours(1);

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int Get() const { return m_fd; }
    // The errno of a failed close, 0 when it closed.
    int Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int m_fd;
};

// The mode a new file gets, as open() would give it: 0666 less the umask. The umask is read,
// not set and reset, since changing it would race with other threads.
mode_t NewFileMode()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "Umask:") {
            unsigned umask = 077;
            status >> std::oct >> umask;
            return static_cast<mode_t>(0666 & ~umask);
        }
        status.ignore(4096, '\n');
    }
    return 0600;
}

std::string TemporaryName(const fs::path &folder)
{
    static std::mt19937 random{std::random_device{}()};
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    return (folder / (std::string(kTemporaryFilePrefix) + suffix)).string();
}

// A private file with no name in `folder` where the file system offers one, so that a killed
// save leaves nothing behind; else a private, uniquely named one. Either way no one else may
// read it while it is written.
int CreatePrivateTemporary(const fs::path &folder, std::string &namedPath)
{
    namedPath.clear();
    const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return unnamed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        namedPath = TemporaryName(folder);
        const int fd =
            ::open(namedPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Gives the finished unnamed file the name `name`; fails with EEXIST where one exists.
int LinkUnnamed(int fd, const std::string &name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                            : errno;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// The replaced file's owner and mode, or a new file's mode. Owner first: changing it may clear
// the set-id bits that the mode then restores.
bool TakeOwnerAndMode(int fd, const std::string &target)
{
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0)
        return ::fchmod(fd, NewFileMode()) == 0;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Only the group may be given away, to a group the user belongs to.
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

int RenameInto(const std::string &from, const std::string &to, ExistingTarget existing)
{
    if (existing == ExistingTarget::Replace)
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without no-replace renames: a hard link never replaces either.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
}

// Gives the finished file the target's name: an unnamed file is linked in under a temporary
// name first where it replaces the target, since only a rename replaces atomically.
int Publish(int fd, const std::string &namedPath, const fs::path &folder, const std::string &target,
            ExistingTarget existing)
{
    if (!namedPath.empty())
        return RenameInto(namedPath, target, existing);
    if (existing == ExistingTarget::Keep)
        return LinkUnnamed(fd, target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = TemporaryName(folder);
        const int error = LinkUnnamed(fd, temporary);
        if (error == EEXIST)
            continue;
        if (error != 0)
            return error;
        const int renamed = RenameInto(temporary, target, existing);
        if (renamed != 0)
            ::unlink(temporary.c_str());
        return renamed;
    }
    return EEXIST;
}

// Temporary files of this user's saves that were killed long ago.
void RemoveLeftovers(const fs::path &folder)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const auto now = std::chrono::system_clock::now();
    const std::string prefix = kTemporaryFilePrefix;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(dir), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        const auto modified = std::chrono::system_clock::from_time_t(status.st_mtim.tv_sec);
        if (now - modified > kLeftoverAge)
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

void FlushFolder(const fs::path &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::optional<int> WriteFileSafely(const std::string &path, std::span<const std::uint8_t> bytes,
                                   ExistingTarget existing, FileStamp *stamp)
{
    const auto resolved = ResolveLinks(path);
    if (const int *error = std::get_if<int>(&resolved))
        return *error;
    // A name that is a link, even one leading nowhere, already exists.
    if (existing == ExistingTarget::Keep && std::get<ResolvedPath>(resolved).wasLink)
        return EEXIST;
    const std::string target = std::get<ResolvedPath>(resolved).path;
    fs::path folder = fs::path(target).parent_path();
    if (folder.empty())
        folder = ".";
    RemoveLeftovers(folder);

    std::string namedPath;
    Descriptor file(CreatePrivateTemporary(folder, namedPath));
    if (file.Get() < 0)
        return errno;
    struct stat written {};
    int error = 0;
    if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0 ||
        !TakeOwnerAndMode(file.Get(), target) || ::fstat(file.Get(), &written) != 0)
        error = errno;
    // A named file is closed before it takes the target's name; an unnamed one needs its
    // descriptor to get a name, and its bytes are on the disk already.
    if (error == 0 && !namedPath.empty())
        error = file.Close();
    if (error == 0)
        error = Publish(file.Get(), namedPath, folder, target, existing);
    file.Close();
    if (error != 0) {
        if (!namedPath.empty())
            ::unlink(namedPath.c_str());
        return error;
    }
    FlushFolder(folder);
    if (stamp)
        *stamp = StampOf(written);
    return std::nullopt;
}
