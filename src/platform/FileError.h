#pragma once

// Causes of a failed file operation, as the file commands report them, and their messages.
// Plain C++ so that the command-line tool reports a file exactly as the program does.

#include <string>
#include <string_view>

enum class FileErrorCause {
    Generic,
    FileNotFound,
    BadPath,
    TooManyOpenFiles,
    AccessDenied,
    InvalidFile,
    RemoveCurrentDir,
    DirectoryFull,
    BadSeek,
    HardIO,
    SharingViolation,
    LockViolation,
    DiskFull,
    EndOfFile,
};

FileErrorCause FileErrorCauseFromErrno(int error);

// The message shown for `cause`, naming the file by its full path.
std::string FileErrorMessage(FileErrorCause cause, std::string_view fullPath);
