/*
 * Opens an existing file for reading, and only if its name is no reserved device name, it is a
 * disk file and it is no larger than maxBytes. The file is handed over as a C runtime descriptor
 * with its stamp, while others may still read and write it.
 */
#include "RegularFile.h"

#include "WindowsFiles.h"

#include <fcntl.h>
#include <io.h>

std::optional<OpenedRegularFile> OpenRegularFile(const std::string &path, std::int64_t maxBytes)
{
    if (IsReservedDeviceName(path))
        return std::nullopt;
    HANDLE file =
        ::CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    LARGE_INTEGER size{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size) ||
        size.QuadPart > maxBytes) {
        ::CloseHandle(file);
        return std::nullopt;
    }
    const FileStamp stamp = StampOfHandle(file);
    const int descriptor =
        ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    // Once this succeeds the descriptor owns the handle, so CloseFileDescriptor closes both.
    if (descriptor < 0) {
        ::CloseHandle(file);
        return std::nullopt;
    }
    return OpenedRegularFile{descriptor, stamp};
}

void CloseFileDescriptor(int descriptor)
{
    ::_close(descriptor);
}
