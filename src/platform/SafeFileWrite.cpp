#include "SafeFileWrite.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens a new, uniquely named file beside `path`; the umask decides its permissions.
int CreateTemporaryBeside(const std::string &path, std::string &temporaryPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

} // namespace

std::optional<FileErrorCause> WriteFileSafely(const std::string &path,
                                              std::span<const std::uint8_t> bytes)
{
    std::string temporaryPath;
    const int fd = CreateTemporaryBeside(path, temporaryPath);
    if (fd < 0)
        return FileErrorCauseFromErrno(errno);

    // A replaced file keeps its access permissions.
    struct stat target {};
    const bool ok =
        (::stat(path.c_str(), &target) != 0 || ::fchmod(fd, target.st_mode & 07777) == 0) &&
        WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !ok) {
        const int error = ok ? errno : writeError;
        ::unlink(temporaryPath.c_str());
        return FileErrorCauseFromErrno(error);
    }
    if (::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporaryPath.c_str());
        return FileErrorCauseFromErrno(error);
    }
    return std::nullopt;
}
