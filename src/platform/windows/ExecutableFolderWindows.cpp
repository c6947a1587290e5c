/*
 * Finds the folder of the running executable, or returns an empty path when the system cannot name
 * it.
 */
#include "ExecutableFolder.h"

#include <windows.h>

std::filesystem::path ExecutableFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer size means the name was cut short: a 300-character path
        // overflows 260 characters, then fits in 520.
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}
