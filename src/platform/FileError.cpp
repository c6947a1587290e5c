/*
 * Maps errno values to file error causes and turns a cause into its resource message, with the
 * file's full path filled in.
 */
#include "FileError.h"

#include "ResourceStrings.h"

#include <cerrno>

FileErrorCause FileErrorCauseFromErrno(int error)
{
    switch (error) {
    case ENOENT:
        return FileErrorCause::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return FileErrorCause::BadPath;
    case EMFILE:
    case ENFILE:
        return FileErrorCause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return FileErrorCause::AccessDenied;
    case EBADF:
        return FileErrorCause::InvalidFile;
    case ESPIPE:
        return FileErrorCause::BadSeek;
    case EIO:
        return FileErrorCause::HardIO;
    case ETXTBSY:
    case EBUSY:
        return FileErrorCause::SharingViolation;
    case ENOLCK:
    case EDEADLK:
        return FileErrorCause::LockViolation;
    // No room on the disk, over a quota, or a file past its size limit all read as a full disk.
    case ENOSPC:
#ifdef EDQUOT // no disk quotas on Windows
    case EDQUOT:
#endif
    case EFBIG:
        return FileErrorCause::DiskFull;
    // Any errno not listed, zero included, falls back to Generic.
    default:
        return FileErrorCause::Generic;
    }
}

std::string FileErrorMessage(FileErrorCause cause, std::string_view fullPath)
{
    // Ordered as FileErrorCause, so the enum's value indexes the id directly; a new cause needs
    // its id added at the same place.
    static constexpr int kMessageIds[] = {
        IDP_FILE_GENERIC,        IDP_FILE_NOT_FOUND,     IDP_FILE_BAD_PATH,
        IDP_FILE_TOO_MANY_OPEN,  IDP_FILE_ACCESS_DENIED, IDP_FILE_INVALID_FILE,
        IDP_FILE_REMOVE_CURRENT, IDP_FILE_DIR_FULL,      IDP_FILE_BAD_SEEK,
        IDP_FILE_HARD_IO,        IDP_FILE_SHARING,       IDP_FILE_LOCKING,
        IDP_FILE_DISK_FULL,      IDP_FILE_EOF,
    };
    return FormatResourceString(kMessageIds[static_cast<int>(cause)], fullPath);
}
