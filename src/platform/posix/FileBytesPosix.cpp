/*
 * Reads a whole file into a byte vector after resolving its links under the link rule, and refuses
 * anything that is not a regular file. The size limit and the reading loop are left to ReadToEnd.
 * Each failure carries the errno turned into a cause.
 */
#include "FileBytes.h"

#include "BoundedRead.h"
#include "LinkResolver.h"
#include "PosixStamp.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every return path; copying is deleted so that the descriptor is closed
// only once.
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
    // ELOOP from O_NOFOLLOW means a link has been put at the resolved name since it was resolved,
    // and it is reported as a denial of access.
    if (file.Get() < 0)
        return SystemFailure(errno == ELOOP ? EACCES : errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        return SystemFailure(errno);
    // The stamp is filled in before the type check, so the caller gets it even for a file that is
    // not regular.
    if (stamp)
        *stamp = StampOf(status);
    if (!S_ISREG(status.st_mode))
        return FileReadFailure{FileReadFailure::Kind::NotRegularFile};
    // The fstat size and the limit go to ReadToEnd. The reader lambda returns each read's count,
    // which is 0 at end of file, and retries any read interrupted by a signal.
    return ReadToEnd(
        static_cast<std::uint64_t>(status.st_size), maxBytes, bytes,
        [&file](std::uint8_t *to, std::size_t most) -> std::variant<std::size_t, FileReadFailure> {
            for (;;) {
                const ssize_t n = ::read(file.Get(), to, most);
                if (n >= 0)
                    return static_cast<std::size_t>(n);
                if (errno != EINTR)
                    return SystemFailure(errno);
            }
        });
}
