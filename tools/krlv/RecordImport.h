#pragma once

// Building a record table from what krlv export writes (JSON) or from a spreadsheet's CSV
// whose header names the columns of the CSV export, in any order; a column left out takes the
// value of a new record. Texts are converted to code page 932 without loss and numbers are
// read strictly: whatever cannot be taken exactly is an error naming its row and column.

#include "RecordCsv.h"
#include "ReelRecordTable.h"

#include <optional>
#include <string>
#include <string_view>

// Fills `table` from `input` (JSON when it begins with "{", else CSV in `encoding`; UTF-8 may
// begin with a byte-order mark). Returns the error, or nothing when every record was taken.
std::optional<std::string> ImportRecords(std::string_view input, CsvEncoding encoding,
                                         ReelRecordTable &table);
