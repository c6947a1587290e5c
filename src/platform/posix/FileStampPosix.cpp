/*
 * Builds a FileStamp from what stat reports: device, inode, size, and modification and
 * status-change times down to the nanosecond.
 */
#include "FileStamp.h"
#include "PosixStamp.h"

#include <sys/stat.h>

FileStamp StampOf(const struct stat &status)
{
    return {static_cast<std::uint64_t>(status.st_dev),
            static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec),
            static_cast<std::int64_t>(status.st_mtim.tv_nsec),
            static_cast<std::int64_t>(status.st_ctim.tv_sec),
            static_cast<std::int64_t>(status.st_ctim.tv_nsec)};
}

std::optional<FileStamp> StampOfFile(const std::string &path)
{
    struct stat status {};
    // stat follows links, so the stamp is that of the file a link names; any failure gives
    // nothing.
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return StampOf(status);
}
