/*
 * Opens a file without blocking and keeps it only when fstat shows a regular file no larger than
 * maxBytes. It returns the descriptor with the file's stamp.
 */
#include "RegularFile.h"

#include "PosixStamp.h"

#include <fcntl.h>
#include <unistd.h>

std::optional<OpenedRegularFile> OpenRegularFile(const std::string &path, std::int64_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    // The checks use the opened descriptor, so they describe the very file that was opened.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    return OpenedRegularFile{fd, StampOf(status)};
}

void CloseFileDescriptor(int descriptor)
{
    ::close(descriptor);
}
