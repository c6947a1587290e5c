/*
 * Reads all of a named file or pipe into a string, or standard input when the path is "-". It
 * fails once the total would pass maxBytes.
 */
#include "InputBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::variant<std::string, InputReadFailure> ReadInputBytes(const std::string &path,
                                                           std::size_t maxBytes)
{
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Every return goes through finish, which closes a descriptor this function opened but never
    // standard input.
    const auto finish = [&](std::variant<std::string, InputReadFailure> result) {
        if (!standardInput && fd >= 0)
            ::close(fd);
        return result;
    };
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0)
        return finish(InputReadFailure::CannotRead);
    // Standard input is accepted whatever its type, while a named path must be a regular file or a
    // FIFO.
    if (!standardInput && !S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode))
        return finish(InputReadFailure::NotFileOrPipe);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return finish(InputReadFailure::CannotRead);
        if (got == 0)
            return finish(std::move(bytes));
        // The limit is checked before appending, so input of exactly maxBytes is still accepted.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes)
            return finish(InputReadFailure::TooLarge);
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}
