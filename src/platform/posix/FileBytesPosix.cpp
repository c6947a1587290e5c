#include "FileBytes.h"

#include "LinkResolver.h"
#include "PosixStamp.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

FileReadFailure SystemFailure(int error)
{
    return {FileReadFailure::Kind::System, FileErrorCauseFromErrno(error)};
}

} // namespace

std::optional<FileReadFailure> ReadFileBytes(const std::string &path, std::size_t maxBytes,
                                             std::vector<std::uint8_t> &bytes, FileStamp *stamp)
{
    bytes.clear();
    const auto resolved = ResolveLinks(path);
    if (const int *error = std::get_if<int>(&resolved))
        return SystemFailure(*error);
    // Non-blocking, so that opening a pipe with no writer does not wait for one; the resolved
    // file itself is no link, unless one was put in its place meanwhile.
    const FileDescriptor file(::open(std::get<ResolvedPath>(resolved).path.c_str(),
                                     O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (file.Get() < 0)
        return SystemFailure(errno == ELOOP ? EACCES : errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        return SystemFailure(errno);
    if (stamp)
        *stamp = StampOf(status);
    if (!S_ISREG(status.st_mode))
        return FileReadFailure{FileReadFailure::Kind::NotRegularFile};
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        return FileReadFailure{FileReadFailure::Kind::TooLarge};

    try {
        // One byte more than the limit tells a file that grew meanwhile.
        bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(file.Get(), bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                const int error = errno;
                bytes.clear();
                return SystemFailure(error);
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
            if (got > maxBytes) {
                bytes.clear();
                return FileReadFailure{FileReadFailure::Kind::TooLarge};
            }
            if (got == bytes.size())
                bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        bytes.resize(got);
    } catch (const std::bad_alloc &) {
        bytes.clear();
        bytes.shrink_to_fit();
        return FileReadFailure{FileReadFailure::Kind::OutOfMemory};
    }
    return std::nullopt;
}
