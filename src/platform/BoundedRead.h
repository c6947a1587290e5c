#pragma once

// The part of reading a whole file that every system shares: filling the buffer from an open
// file to its end, never beyond a bound, even when the file grows meanwhile. For the systems'
// ReadFileBytes only.

#include "FileBytes.h"

#include <functional>
#include <variant>

// Reads at most `most` bytes to `to`: how many it read, 0 at the end, or why it failed.
using ReadChunk =
    std::function<std::variant<std::size_t, FileReadFailure>(std::uint8_t *to, std::size_t most)>;

// `size` is what the file held when opened; on failure `bytes` is left empty.
std::optional<FileReadFailure> ReadToEnd(std::uint64_t size, std::size_t maxBytes,
                                         std::vector<std::uint8_t> &bytes, const ReadChunk &read);
