#pragma once

// Picture paths as the record file keeps them: byte texts in code page 932 with "\" as the
// separator. A picture inside the data folder is stored without the folder's text, so it is
// found again when the folder travels with its record file. Pure byte operations; nothing here
// looks at the file system.

#include "Text.h"

// The part of `path` before its last backslash; empty when the only backslash is the first
// byte or there is none. Bytes are compared singly: a double-byte character's second byte 0x5C
// counts as a backslash.
Text FolderOfPath(const Text &path);

// `chosen` with every occurrence of `dataFolder` removed, searching again from the start after
// each removal; an occurrence begins only at a character boundary. Unchanged when `dataFolder`
// is empty.
Text MakeImagePathRelative(const Text &dataFolder, const Text &chosen);

// The path a stored picture path is loaded from: the data folder, a backslash and the stored
// path; the stored path alone when there is no data folder.
Text ComposeImagePath(const Text &dataFolder, const Text &stored);
