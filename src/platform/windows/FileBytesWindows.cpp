#include "FileBytes.h"

#include "WindowsFiles.h"

#include <new>

namespace {

FileReadFailure SystemFailure(DWORD error)
{
    return {FileReadFailure::Kind::System,
            FileErrorCauseFromErrno(ErrnoFromWindowsError(error))};
}

} // namespace

std::optional<FileReadFailure> ReadFileBytes(const std::string &path, std::size_t maxBytes,
                                             std::vector<std::uint8_t> &bytes, FileStamp *stamp)
{
    bytes.clear();
    // CON, NUL and the like name a device in every folder, never a record file.
    if (IsReservedDeviceName(path))
        return FileReadFailure{FileReadFailure::Kind::NotRegularFile};
    const FileHandle file(::CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid())
        return SystemFailure(::GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.Get(), &info))
        return SystemFailure(::GetLastError());
    if (stamp)
        *stamp = StampOfHandle(file.Get());
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FileReadFailure{FileReadFailure::Kind::NotRegularFile};
    const std::uint64_t size = std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
    if (size > maxBytes)
        return FileReadFailure{FileReadFailure::Kind::TooLarge};

    try {
        // One byte more than the size tells a file that grew meanwhile.
        bytes.resize(static_cast<std::size_t>(size) + 1);
        std::size_t got = 0;
        for (;;) {
            DWORD chunk = 0;
            const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, 1 << 20));
            if (!::ReadFile(file.Get(), bytes.data() + got, wanted, &chunk, nullptr)) {
                const DWORD error = ::GetLastError();
                bytes.clear();
                return SystemFailure(error);
            }
            if (chunk == 0)
                break;
            got += chunk;
            if (got > maxBytes) {
                bytes.clear();
                return FileReadFailure{FileReadFailure::Kind::TooLarge};
            }
            if (got == bytes.size())
                bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        bytes.resize(got);
    } catch (const std::bad_alloc &) {
        bytes.clear();
        bytes.shrink_to_fit();
        return FileReadFailure{FileReadFailure::Kind::OutOfMemory};
    }
    return std::nullopt;
}
