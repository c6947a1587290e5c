#pragma once

// The record file type's entries in the registry, as the desktop shell reads them: the
// Korlavo.Document type with its icon and its open, print and print-to commands, and .krlv
// bound to it with a ShellNew entry, which are written only while .krlv belongs to no other
// type. Written under a classes key: HKEY_CURRENT_USER\Software\Classes for one user.

#include <string>
#include <vector>
#include <windows.h>

struct FileTypeEntry {
    std::wstring key;   // below the classes key
    std::wstring name;  // empty for the key's default value
    std::wstring value;
};

// Every entry for the program at `programPath`, in the order they are written.
std::vector<FileTypeEntry> FileTypeEntries(const std::wstring &programPath);

// Writes the entries under `classes`, stopping at the first that fails; false then.
bool WriteFileTypeEntries(HKEY classes, const std::wstring &programPath);

// Writes the entries under HKEY_CURRENT_USER\Software\Classes; false when one failed.
bool RegisterFileTypeForUser(const std::wstring &programPath);
