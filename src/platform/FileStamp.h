#pragma once

// What tells whether a file changed since it was read or written: its identity, size and
// modification time. Plain C++.

#include <cstdint>
#include <optional>
#include <string>

struct stat;

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp &) const = default;
};

FileStamp StampOf(const struct stat &status);
// The stamp of the file `path` names, links followed; nothing when it cannot be queried.
std::optional<FileStamp> StampOfFile(const std::string &path);
