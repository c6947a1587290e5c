/*
 * Reads a whole file in binary into `bytes`, 64 KiB at a time; nothing on success, else the cause
 * its errno maps to.
 */
#include "FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <memory>

std::optional<FileErrorCause> ReadFileBytes(const std::string &path,
                                            std::vector<std::uint8_t> &bytes)
{
    bytes.clear();
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"),
                                                                std::fclose);
    if (!file)
        return FileErrorCauseFromErrno(errno);

    std::uint8_t buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    if (std::ferror(file.get())) {
        // Saved at once, before further calls can change errno; a failed read leaves `bytes` empty
        // rather than partial.
        const int error = errno;
        bytes.clear();
        return FileErrorCauseFromErrno(error);
    }
    return std::nullopt;
}
