#pragma once

// Writing a file so that the old one survives any failure: the bytes go to a new file in the
// target's folder, reach the disk, and only then take the target's name; the folder is flushed
// after that, so the new name survives a power cut. A symbolic link as target stays a link:
// the file it points to is replaced. The replaced file's mode and, where the user may, owner
// are kept. A killed save leaves at most a hidden file named after kTemporaryFilePrefix.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

inline constexpr char kTemporaryFilePrefix[] = ".korlavo-save-";

enum class ExistingTarget { Replace, Keep };

// Returns the errno of the failure; the target is then exactly as it was. With
// ExistingTarget::Keep a target that exists when the new file would take its name is left
// alone and the failure is EEXIST.
std::optional<int> WriteFileSafely(const std::string &path, std::span<const std::uint8_t> bytes,
                                   ExistingTarget existing = ExistingTarget::Replace);
