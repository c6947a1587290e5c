#pragma once

// What tells whether a file changed since it was read or written: its identity, size,
// modification time and change time. Plain C++.

#include <cstdint>
#include <optional>
#include <string>

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    // The change time: a rewrite in place that restores the modification time still moves it.
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const FileStamp &) const = default;
    // Identity, size and modification time alike: the same bytes as far as anyone who kept the
    // modification time can tell. Our own save renames the file it wrote, which moves only the
    // change time.
    bool SameContents(const FileStamp &other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedSeconds == other.modifiedSeconds &&
               modifiedNanoseconds == other.modifiedNanoseconds;
    }
};

// The stamp of the file `path` names, links followed; nothing when it cannot be queried.
std::optional<FileStamp> StampOfFile(const std::string &path);
