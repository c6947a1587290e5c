/*
 * Stamps a file by path through a handle opened with no access rights and full sharing; nullopt
 * when it cannot be opened.
 */
#include "FileStamp.h"

#include "WindowsFiles.h"

std::optional<FileStamp> StampOfFile(const std::string &path)
{
    const FileHandle file(::CreateFileW(
        WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid())
        return std::nullopt;
    return StampOfHandle(file.Get());
}
