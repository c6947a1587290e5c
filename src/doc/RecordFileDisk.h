#pragma once

// A record file on disk, read and written exactly as the program opens and saves it. The
// command-line tool uses the same functions, so both treat and report a file alike. Plain C++.

#include "RecordFileReader.h"
#include "ReelRecordTable.h"
#include "SafeFileWrite.h"

#include <cstddef>
#include <optional>
#include <string>

// No real record file comes near this size; a larger one is refused before it is read.
constexpr std::size_t MAX_RECORD_FILE_BYTES = std::size_t{64} << 20;

struct RecordFileLoad {
    enum class Outcome {
        Read,       // the table holds the file's records
        Empty,      // a zero-length file: nothing was read and the table is as it was
        NotOpened,  // nothing was read and the table is as it was
        ReadFailed, // the table holds what was read before the failure
    };
    Outcome outcome = Outcome::Read;
    std::string message; // what the user is told, for NotOpened and ReadFailed
    RecordFileReadResult read;
    FileStamp stamp; // of the file read, unless NotOpened

    bool Ok() const { return outcome == Outcome::Read || outcome == Outcome::Empty; }
};

// Reads the file at `path` into `table` in place; messages name the file as `fullPath`.
RecordFileLoad LoadRecordFileFromDisk(const std::string &path, const std::string &fullPath,
                                      ReelRecordTable &table);

struct RecordFileSaveFailure {
    int error; // the system's errno, 0 when the system reported nothing (out of memory)
    std::string message;
};

// Writes the records in use through the safe write; on failure the file at `path` is as it was.
// On success `stamp`, when given, is the written file's.
std::optional<RecordFileSaveFailure>
SaveRecordFileToDisk(const std::string &path, const std::string &fullPath,
                     const ReelRecordTable &table,
                     ExistingTarget existing = ExistingTarget::Replace, FileStamp *stamp = nullptr);
