/*
 * Reads a whole regular file into a byte vector, refusing devices, directories and other non-disk
 * handles, and can fill a stamp from the same open handle. System errors become failures whose
 * cause is mapped from the Windows error through errno. The sized read is handed to ReadToEnd,
 * with a reader that reads in chunks.
 */
#include "FileBytes.h"

#include "BoundedRead.h"
#include "WindowsFiles.h"

#include <algorithm>

namespace {

FileReadFailure SystemFailure(DWORD error)
{
    return {FileReadFailure::Kind::System, FileErrorCauseFromErrno(ErrnoFromWindowsError(error))};
}

} // namespace

std::optional<FileReadFailure> ReadFileBytes(const std::string &path, std::size_t maxBytes,
                                             std::vector<std::uint8_t> &bytes, FileStamp *stamp)
{
    bytes.clear();
    // CON, NUL and the like name a device in every folder, never a record file.
    if (IsReservedDeviceName(path))
        return FileReadFailure{FileReadFailure::Kind::NotRegularFile};
    // Backup semantics let a directory open as well, so the check below reports it as not a
    // regular file rather than as an open error.
    const FileHandle file(::CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid())
        return SystemFailure(::GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.Get(), &info))
        return SystemFailure(::GetLastError());
    // The stamp is taken before the type check, so it is filled even when the read is then
    // refused.
    if (stamp)
        *stamp = StampOfHandle(file.Get());
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FileReadFailure{FileReadFailure::Kind::NotRegularFile};
    // The high and low halves are joined: a high part of 1 and a low part of 5 give 4294967301
    // bytes.
    const std::uint64_t size = std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
    return ReadToEnd(
        size, maxBytes, bytes,
        [&file](std::uint8_t *to, std::size_t most) -> std::variant<std::size_t, FileReadFailure> {
            DWORD got = 0;
            // Each read asks for at most 1 MiB, which also keeps the request within a DWORD.
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(most, 1 << 20));
            if (!::ReadFile(file.Get(), to, chunk, &got, nullptr))
                return SystemFailure(::GetLastError());
            return std::size_t{got};
        });
}
