#include "SafeFileWrite.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The file a path names once symbolic links are followed, even where the last link dangles.
std::optional<fs::path> FollowLinks(fs::path path, int &error)
{
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code code;
        if (!fs::is_symlink(fs::symlink_status(path, code)))
            return path;
        const fs::path target = fs::read_symlink(path, code);
        if (code) {
            error = code.value();
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    error = ELOOP;
    return std::nullopt;
}

// A new, uniquely named file in `folder`, short enough beside any file name; the umask
// decides its permissions.
int CreateTemporaryIn(const fs::path &folder, std::string &temporaryPath)
{
    static std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        temporaryPath = (folder / (std::string(kTemporaryFilePrefix) + suffix)).string();
        const int fd =
            ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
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

// Owner first: changing it may clear the set-id bits that the mode then restores.
bool KeepOwnerAndMode(int fd, const std::string &target)
{
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0)
        return true;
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
                                   ExistingTarget existing)
{
    int error = 0;
    const std::optional<fs::path> resolved = FollowLinks(path, error);
    if (!resolved)
        return error;
    const std::string target = resolved->string();
    fs::path folder = resolved->parent_path();
    if (folder.empty())
        folder = ".";

    std::string temporaryPath;
    const int fd = CreateTemporaryIn(folder, temporaryPath);
    if (fd < 0)
        return errno;
    bool ok = KeepOwnerAndMode(fd, target) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok)
        error = RenameInto(temporaryPath, target, existing);
    if (error != 0) {
        ::unlink(temporaryPath.c_str());
        return error;
    }
    FlushFolder(folder);
    return std::nullopt;
}
