#pragma once

// Reading a record file into the live reel record table. Each field is stored as soon as it
// has been read, so a failed read leaves the table as far as the read got: the count, the
// records before the failing one and the failing record's earlier fields. Plain C++.

#include "ReelRecordTable.h"

#include <cstdint>
#include <span>
#include <string>

enum class RecordReadFailure {
    None,
    EndOfData,       // a field needs more bytes than remain
    BadRecordCount,  // a count outside 0..MAX_RECORDS; nothing has been stored
    Generic,         // a text length no text can have
    OutOfMemory,     // no memory for a text body
    InvalidArgument, // a UTF-16 length whose byte count does not fit in 32 bits
};

enum class RecordField { Count, Name, Image, Remark, OffsetX, OffsetY, Param };

struct RecordFileReadResult {
    RecordReadFailure failure = RecordReadFailure::None;
    std::size_t offset = 0; // where the failing field starts
    int record = 0;         // slot of the failing field; unused for the count
    RecordField field = RecordField::Count;
    int column = 0; // measurement column when field is Param

    bool Ok() const { return failure == RecordReadFailure::None; }
};

RecordFileReadResult ReadRecordFile(std::span<const std::uint8_t> bytes, ReelRecordTable &table);

// The message the user sees for a failed read: unexpected file format, or failed to open.
std::string RecordReadFailureMessage(RecordReadFailure failure);

// The field's name as the command-line tool's export spells it ("name", "param[3]", ...).
std::string RecordFieldName(RecordField field, int column);
