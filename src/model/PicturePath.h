#pragma once

// Picture paths between the file system and the record file. The data folder and every path
// handed to the file system are native byte strings with the system's separator; the record
// file keeps a picture inside the data folder relative, as "\pic\r1.jpg" with "\" as the
// separator whatever the system, so it is found again when the folder travels with its record
// file, and a picture outside as its absolute native path, which can never be taken for a
// relative one. Pure byte operations; nothing here looks at the file system.

#include <string>

// The separator of native paths on this system.
#ifdef _WIN32
inline constexpr char kNativeSeparator = '\\';
#else
inline constexpr char kNativeSeparator = '/';
#endif

// `path` as this system writes it: where "\" separates, a "/" becomes "\", since Windows takes
// both and file dialogs hand out "/". Every function here reads its native paths through it.
std::string NativePath(const std::string &path, char separator = kNativeSeparator);

// The part of `path` before its last `separator`; empty when the only separator is the first
// byte or there is none. Bytes are compared singly.
std::string FolderOfPath(const std::string &path, char separator = kNativeSeparator);

// What a record stores for the chosen picture: inside the data folder (`chosen` begins with it
// and a separator) the rest of the path from that separator on, with "\" as separator;
// otherwise `chosen` unchanged. Unchanged too when `dataFolder` is empty.
std::string MakeImagePathRelative(const std::string &dataFolder, const std::string &chosen,
                                  char separator = kNativeSeparator);

// The native path a stored picture path is loaded from. A stored absolute path ("/" first, or a
// drive letter, ":" and "\") stands as it is; any other lies below the data folder, with each
// run of "\" or "/" read as one separator.
std::string ComposeImagePath(const std::string &dataFolder, const std::string &stored,
                             char separator = kNativeSeparator);
