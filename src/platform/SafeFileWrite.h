#pragma once

// Writing a file so that the old one survives any failure: the bytes go to a new private file
// in the target's folder (unnamed where the file system allows), reach the disk, get the
// replaced file's owner and mode (a new file's: 0666 less the umask), and only then take the
// target's name; the folder is flushed after that, so the new name survives a power cut. No one
// else can read the bytes before they are complete. A symbolic link as target stays a link: the
// file it points to is replaced, under the link rule of LinkResolver. A killed save leaves at
// most a hidden file named after kTemporaryFilePrefix, which a save into the same folder
// removes once it is an hour old.

#include "FileStamp.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

inline constexpr char kTemporaryFilePrefix[] = ".korlavo-save-";

enum class ExistingTarget { Replace, Keep };

// Returns the errno of the failure; the target is then exactly as it was. With
// ExistingTarget::Keep a target that exists when the new file would take its name, or a link
// in its place, is left alone and the failure is EEXIST. On success `stamp`, when given, is the
// written file's.
std::optional<int> WriteFileSafely(const std::string &path, std::span<const std::uint8_t> bytes,
                                   ExistingTarget existing = ExistingTarget::Replace,
                                   FileStamp *stamp = nullptr);
