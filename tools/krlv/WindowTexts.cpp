/*
 * Maps the window's file-error resource ids to English texts passed through Tr. That mapping is
 * handed to TranslateResourceStrings so those resources read in the user's language. The texts
 * keep %1 where the file's name goes.
 */
#include "WindowTexts.h"

#include "Messages.h"
#include "ResourceStrings.h"

namespace {

const char *WindowText(int id)
{
    // Each id listed returns its translated text. Any other id returns nullptr, the mapping's
    // answer for an id it does not cover.
    switch (id) {
    case IDP_FAILED_TO_OPEN_DOC:
        return Tr("Failed to open document.");
    case IDP_FAILED_TO_SAVE_DOC:
        return Tr("Failed to save document.");
    case IDP_FAILED_INVALID_FORMAT:
        return Tr("Unexpected file format.");
    case IDP_FILE_GENERIC:
        return Tr("An unknown error occurred while accessing %1.");
    case IDP_FILE_NOT_FOUND:
        return Tr("%1 was not found.");
    case IDP_FILE_BAD_PATH:
        return Tr("%1 contains an invalid path.");
    case IDP_FILE_TOO_MANY_OPEN:
        return Tr("%1 could not be opened because there are too many open files.");
    case IDP_FILE_ACCESS_DENIED:
        return Tr("Access to %1 was denied.");
    case IDP_FILE_INVALID_FILE:
        return Tr("An invalid file handle was associated with %1.");
    case IDP_FILE_REMOVE_CURRENT:
        return Tr("%1 could not be removed because it is the current directory.");
    case IDP_FILE_DIR_FULL:
        return Tr("%1 could not be created because the directory is full.");
    case IDP_FILE_BAD_SEEK:
        return Tr("Seek failed on %1.");
    case IDP_FILE_HARD_IO:
        return Tr("A hardware I/O error was reported while accessing %1.");
    case IDP_FILE_SHARING:
        return Tr("A sharing violation occurred while accessing %1.");
    case IDP_FILE_LOCKING:
        return Tr("A locking violation occurred while accessing %1.");
    case IDP_FILE_DISK_FULL:
        return Tr("Disk full while accessing %1.");
    case IDP_FILE_EOF:
        return Tr("An attempt was made to access %1 past its end.");
    default:
        return nullptr;
    }
}

} // namespace

void SpeakWindowTextsInTheUsersLanguage()
{
    // WindowText is passed as a function pointer. It must keep this plain form: an id in, a C
    // string or nullptr out.
    TranslateResourceStrings(&WindowText);
}
