/*
 * Reads all of a file or pipe, or standard input when the path is "-", into a string of at most
 * maxBytes bytes. It reads in 64 KiB steps until a read returns nothing.
 */
#include "InputBytes.h"

#include "WindowsFiles.h"

std::variant<std::string, InputReadFailure> ReadInputBytes(const std::string &path,
                                                           std::size_t maxBytes)
{
    const bool standardInput = path == "-";
    HANDLE opened = standardInput ? ::GetStdHandle(STD_INPUT_HANDLE)
                                  : ::CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Standard input stays open for whoever else reads it.
    const FileHandle owned(standardInput ? INVALID_HANDLE_VALUE : opened);
    // A null handle covers a process that has no standard input.
    if (opened == INVALID_HANDLE_VALUE || opened == nullptr)
        return InputReadFailure::CannotRead;
    const DWORD type = ::GetFileType(opened);
    // Standard input is read whatever its type, a console included; a named path must be a disk
    // file or a pipe.
    if (!standardInput && type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE)
        return InputReadFailure::NotFileOrPipe;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        // A pipe whose writer is gone has ended.
        const bool read = ::ReadFile(opened, buffer, sizeof buffer, &got, nullptr);
        if (!read && ::GetLastError() != ERROR_BROKEN_PIPE)
            return InputReadFailure::CannotRead;
        if (got == 0)
            return bytes;
        // The check comes before appending, so exactly maxBytes is allowed: 90 bytes held plus 10
        // read, with a limit of 100, still fits.
        if (bytes.size() + got > maxBytes)
            return InputReadFailure::TooLarge;
        bytes.append(buffer, got);
    }
}
