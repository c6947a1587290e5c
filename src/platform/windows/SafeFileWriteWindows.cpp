/*
 * Writes a file whole or not at all. The bytes go into a new hidden file in the target's folder
 * and are flushed to disk; only then is that file moved onto the target name. Any failure deletes
 * the temporary file and returns an errno value, and success returns nothing, plus the target's
 * new stamp if one was asked for. ExistingTarget::Replace lets the move overwrite a file already
 * there; otherwise an existing target makes the move fail.
 */
#include "SafeFileWrite.h"

#include "WindowsFiles.h"

#include <cerrno>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

// A new file beside the target, which no one else may open while it is written.
HANDLE CreateTemporary(const fs::path &folder, std::wstring &name)
{
    // Seeded once per process; each name ends in eight hex digits, and a taken name is retried up
    // to 100 times.
    static std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t suffix[16];
        ::swprintf(suffix, 16, L"%08x", static_cast<unsigned>(random()));
        name = (folder / (WidePath(kTemporaryFilePrefix) + suffix)).wstring();
        HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_HIDDEN, nullptr);
        // Any error other than an existing name ends the search and leaves GetLastError for the
        // caller.
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        // Pieces of at most 1 MiB (1 << 20 bytes) keep each count within a DWORD; a short write
        // continues where it stopped.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr))
            return false;
        bytes = bytes.subspan(written);
    }
    return true;
}

} // namespace

std::optional<int> WriteFileSafely(const std::string &path, std::span<const std::uint8_t> bytes,
                                   ExistingTarget existing, FileStamp *stamp)
{
    // Writing to CON or NUL would report success and keep nothing.
    if (IsReservedDeviceName(path))
        return EINVAL;
    const fs::path target(WidePath(path));
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = L".";
    std::wstring temporary;
    HANDLE file = CreateTemporary(folder, temporary);
    if (file == INVALID_HANDLE_VALUE)
        return ErrnoFromWindowsError(::GetLastError());
    const bool written = WriteAll(file, bytes) && ::FlushFileBuffers(file);
    // Read before CloseHandle, which may change the last error.
    const DWORD writeError = written ? ERROR_SUCCESS : ::GetLastError();
    ::CloseHandle(file);
    if (!written) {
        ::DeleteFileW(temporary.c_str());
        return ErrnoFromWindowsError(writeError);
    }
    // The new file takes the replaced one's attributes; a new one loses the temporary's
    // hidden mark.
    const DWORD oldAttributes = ::GetFileAttributesW(target.c_str());
    const DWORD flags = MOVEFILE_WRITE_THROUGH |
                        (existing == ExistingTarget::Replace ? MOVEFILE_REPLACE_EXISTING : 0);
    // Write-through makes the move return only once it has reached the disk.
    if (!::MoveFileExW(temporary.c_str(), target.c_str(), flags)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return ErrnoFromWindowsError(error);
    }
    ::SetFileAttributesW(target.c_str(), oldAttributes == INVALID_FILE_ATTRIBUTES
                                             ? FILE_ATTRIBUTE_NORMAL
                                             : oldAttributes);
    if (stamp) {
        if (const auto now = StampOfFile(path))
            *stamp = *now;
    }
    return std::nullopt;
}
