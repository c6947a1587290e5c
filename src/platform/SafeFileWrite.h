#pragma once

// Writing a file so that the old one survives any failure: the bytes go to a new file in the
// target's folder, reach the disk, and only then take the target's name.

#include "FileError.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Returns the cause on failure; the target is then exactly as it was.
std::optional<FileErrorCause> WriteFileSafely(const std::string &path,
                                              std::span<const std::uint8_t> bytes);
