#pragma once

// Removing the program's settings from the registry: the key with everything below it, and
// the key phrase's level above it once nothing else is left there.

#include <string>
#include <windows.h>

// Deletes `parent`\`key` under `root` with all below it, then `parent` where it is left empty;
// another program's key beside `key` keeps `parent`.
void DeleteKeyAndEmptyParent(HKEY root, const std::wstring &parent, const std::wstring &key);
