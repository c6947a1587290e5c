#pragma once

// Reading a whole file into memory; record files are tiny, and the reader works on bytes.

#include "FileError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Fills `bytes` with the file's content; on failure returns the cause and leaves `bytes` empty.
std::optional<FileErrorCause> ReadFileBytes(const std::string &path,
                                            std::vector<std::uint8_t> &bytes);
