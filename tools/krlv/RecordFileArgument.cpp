/*
 * Reads a record file named on the command line through the disk layer. Each load outcome becomes
 * krlv's message text, so every command reports a bad file in the same words. The file also
 * supplies the absolute path those messages use and the refusal to overwrite an existing output.
 */
#include "RecordFileArgument.h"

#include "KrlvExit.h"
#include "Messages.h"
#include "RecordFileDisk.h"

#include <filesystem>
#include <iostream>

std::string FullPath(const std::string &path)
{
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    // If the path cannot be made absolute, the path as typed is returned. lexically_normal removes
    // "." and ".." parts without touching the disk.
    return error ? path : absolute.lexically_normal().string();
}

LoadedFile LoadRecordFile(const std::string &path)
{
    LoadedFile loaded;
    const RecordFileLoad load = LoadRecordFileFromDisk(path, FullPath(path), loaded.table);
    switch (load.outcome) {
    case RecordFileLoad::Outcome::Read:
        break;
    case RecordFileLoad::Outcome::Empty:
        // The count is set to zero so that the table holds no records, whatever it held before the
        // load.
        loaded.table.m_count = 0;
        break;
    case RecordFileLoad::Outcome::NotOpened:
        loaded.failure = load.message + '\n';
        break;
    case RecordFileLoad::Outcome::ReadFailed:
        loaded.failure = load.message + '\n' +
                         Tr("stopped at byte %1", {std::to_string(load.read.offset)}) + ": ";
        // A stop while reading the record count names no record. Any other stop names the record,
        // counted from one, and the field.
        if (load.read.field == RecordField::Count)
            loaded.failure += std::string(Tr("record count")) + '\n';
        else
            loaded.failure +=
                Tr("record %1 of %2, field %3",
                   {std::to_string(load.read.record + 1), std::to_string(loaded.table.m_count),
                    RecordFieldName(load.read.field, load.read.column)}) +
                '\n';
        break;
    }
    return loaded;
}

int OutputAlreadyExists(const std::string &path)
{
    std::cerr << "krlv: " << Tr("%1 already exists; use --force to replace it", {path}) << '\n';
    return KRLV_EXIT_FAILURE;
}
