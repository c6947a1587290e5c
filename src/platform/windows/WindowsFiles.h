#pragma once

// What the Windows implementations share: UTF-8 paths as the system's wide ones, its error
// codes as errno values, a file's stamp from its handle, and the names Windows keeps for
// devices.

#include "FileStamp.h"

#include <string>
#include <windows.h>

std::wstring WidePath(const std::string &utf8);
std::string Utf8Path(const std::wstring &wide);
int ErrnoFromWindowsError(DWORD error);
FileStamp StampOfHandle(HANDLE file);
// CON, PRN, AUX, NUL, COM1-9 and LPT1-9, with any extension: a device in every folder.
bool IsReservedDeviceName(const std::string &path);

// Closes the handle it holds when it goes.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle()
    {
        if (Valid())
            ::CloseHandle(m_handle);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    HANDLE Get() const { return m_handle; }
    bool Valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }

private:
    HANDLE m_handle;
};
