/*
 * Helpers the Windows code shares for paths and files. WidePath and Utf8Path first ask the system
 * for the converted length, then convert into a buffer of exactly that size. ErrnoFromWindowsError
 * maps system errors onto errno values. StampOfHandle reads a file's volume, index, size and write
 * time, and IsReservedDeviceName spots the names Windows keeps for devices.
 */
#include "WindowsFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

std::wstring WidePath(const std::string &utf8)
{
    // An empty input or a failed conversion gives size 0, and so an empty string.
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          size);
    return wide;
}

std::string Utf8Path(const std::wstring &wide)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                          nullptr, nullptr);
    return utf8;
}

int ErrnoFromWindowsError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
        return EINVAL;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_SHARING_VIOLATION:
        return EBUSY;
    case ERROR_LOCK_VIOLATION:
        return EDEADLK;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_HANDLE_EOF:
        return EIO;
    // Codes not listed, such as end of file, become EIO.
    default:
        return EIO;
    }
}

FileStamp StampOfHandle(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info))
        return {};
    // FILETIME counts 100 ns steps; Windows keeps no change time apart from the write time.
    const auto ticks = [](FILETIME time) {
        // Joins the high and low halves into one 64-bit count.
        return static_cast<std::int64_t>(std::uint64_t{time.dwHighDateTime} << 32 |
                                         time.dwLowDateTime);
    };
    const std::int64_t written = ticks(info.ftLastWriteTime);
    // Volume serial and file index together tell one file apart from another.
    return {info.dwVolumeSerialNumber,
            std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow,
            static_cast<std::int64_t>(std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow),
            written / 10'000'000,
            written % 10'000'000 * 100,
            written / 10'000'000,
            written % 10'000'000 * 100};
}

bool IsReservedDeviceName(const std::string &path)
{
    // Only the stem counts, so "nul.txt" or "C:\x\com3.log" match as well; upper-casing and
    // dropping trailing spaces makes "Con  .txt" match too.
    std::string stem = std::filesystem::path(WidePath(path)).stem().string();
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    stem.erase(stem.find_last_not_of(' ') + 1);
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;
    // COM or LPT must be followed by exactly one digit from 1 to 9: COM1 matches, COM0 and COM10
    // do not.
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
           stem[3] >= '1' && stem[3] <= '9';
}
