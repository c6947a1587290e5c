#pragma once

// The records in use of a table as one JSON object, for spreadsheets and scripts. Texts go as
// UTF-8 strings where that gives back the same code page 932 bytes, else as an object holding
// their bytes in hexadecimal, so every record comes back from import byte for byte.

#include "ReelRecordTable.h"

#include <string>

// The member of a text's object form: {"cp932": "ED40"}.
inline constexpr char kJsonBytesMember[] = "cp932";

std::string RecordTableToJson(const ReelRecordTable &table);
