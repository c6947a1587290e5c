#pragma once

// Opening a file to read as the program reads pictures: a regular file only, opened once
// without waiting (a pipe or a device never hangs the caller), at most a given size. Plain C++.

#include "FileStamp.h"

#include <cstdint>
#include <optional>

struct OpenedRegularFile {
    int descriptor; // the caller's to close, with CloseFileDescriptor or by handing it on
    FileStamp stamp;
};

// Nothing when `path` cannot be opened, is no regular file or is larger than `maxBytes`.
std::optional<OpenedRegularFile> OpenRegularFile(const std::string &path, std::int64_t maxBytes);
void CloseFileDescriptor(int descriptor);
