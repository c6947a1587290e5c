#pragma once

// Building a record table from what krlv export writes (JSON) or from a spreadsheet's CSV
// whose header names the columns of the CSV export, in any order. A CSV must give the name and
// the six measurements; the picture, remark and offsets may be left out and take the values of
// a new record, as may any field of a JSON record. Texts are converted to code page 932 without
// loss and numbers are read strictly: whatever cannot be taken exactly is an error naming its row
// and column.

#include "RecordCsv.h"
#include "ReelRecordTable.h"

#include <optional>
#include <string>
#include <string_view>

// Fills `table` from `input` (JSON when it begins with "{", else CSV in `encoding`; UTF-8 may
// begin with a byte-order mark). Without an encoding a CSV with a byte-order mark or that is
// valid UTF-8 is read as UTF-8, any other as code page 932, as a Japanese spreadsheet saves it.
// Returns the error, or nothing when every record was taken.
std::optional<std::string>
ImportRecords(std::string_view input, std::optional<CsvEncoding> encoding, ReelRecordTable &table);
