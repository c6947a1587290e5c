/*
 * Joins file reading and safe writing with the record file format and the user's messages. Loading
 * reads the bytes together with their stamp, then parses them into the table. Saving builds the
 * bytes from the table and writes them through WriteFileSafely. Each failure becomes a message
 * naming `fullPath`, while `path` is the one opened or written.
 */
#include "RecordFileDisk.h"

#include "FileBytes.h"
#include "RecordFileWriter.h"
#include "ResourceStrings.h"

#include <new>

RecordFileLoad LoadRecordFileFromDisk(const std::string &path, const std::string &fullPath,
                                      ReelRecordTable &table)
{
    RecordFileLoad load;
    std::vector<std::uint8_t> bytes;
    // System errors get a message for their cause; any other kind of read failure gets the generic
    // failed-to-open text.
    if (const auto failure = ReadFileBytes(path, MAX_RECORD_FILE_BYTES, bytes, &load.stamp)) {
        load.outcome = RecordFileLoad::Outcome::NotOpened;
        load.message = failure->kind == FileReadFailure::Kind::System
                           ? FileErrorMessage(failure->cause, fullPath)
                           : std::string(ResourceString(IDP_FAILED_TO_OPEN_DOC));
        return load;
    }
    // A zero-length file is not parsed: ReadRecordFile would report a missing count, but here it
    // is Empty and the table is left untouched.
    if (bytes.empty()) {
        load.outcome = RecordFileLoad::Outcome::Empty;
        return load;
    }
    // From here on the table is changed, even if the read fails partway.
    load.read = ReadRecordFile(bytes, table);
    if (!load.read.Ok()) {
        load.outcome = RecordFileLoad::Outcome::ReadFailed;
        load.message = RecordReadFailureMessage(load.read.failure);
    }
    return load;
}

std::optional<RecordFileSaveFailure> SaveRecordFileToDisk(const std::string &path,
                                                          const std::string &fullPath,
                                                          const ReelRecordTable &table,
                                                          ExistingTarget existing, FileStamp *stamp)
{
    std::vector<std::uint8_t> bytes;
    try {
        // Only an allocation failure while building the bytes is caught; it is reported with error
        // 0, since no system call failed.
        bytes = WriteRecordFile(table);
    } catch (const std::bad_alloc &) {
        return RecordFileSaveFailure{0, std::string(ResourceString(IDP_FAILED_TO_SAVE_DOC))};
    }
    // The errno is mapped to a cause so the message reads like the ones loading gives.
    if (const auto error = WriteFileSafely(path, bytes, existing, stamp))
        return RecordFileSaveFailure{*error,
                                     FileErrorMessage(FileErrorCauseFromErrno(*error), fullPath)};
    return std::nullopt;
}
