#pragma once

// Reading a whole file into memory, bounded: record files are tiny, and the reader works on
// bytes. Only a regular file is read, and its size is checked before anything is allocated, so
// a device, a pipe or a huge file ends in a failure at once. Links are followed through the
// one resolver, so a link another user planted in a shared folder is refused.

#include "FileError.h"
#include "FileStamp.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FileReadFailure {
    enum class Kind {
        System,         // the system refused: `cause` says why
        NotRegularFile, // a folder, a device, a pipe, a socket
        TooLarge,       // more than the caller's limit
        OutOfMemory,
    };
    Kind kind;
    FileErrorCause cause = FileErrorCause::Generic;
};

// Fills `bytes` with the file's content and, when given, `stamp` with the stamp of the file
// read; on failure leaves `bytes` empty.
std::optional<FileReadFailure> ReadFileBytes(const std::string &path, std::size_t maxBytes,
                                             std::vector<std::uint8_t> &bytes,
                                             FileStamp *stamp = nullptr);
