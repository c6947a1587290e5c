#pragma once

// The records in use of a table as one JSON object, for spreadsheets and scripts.

#include "ReelRecordTable.h"

#include <string>

std::string RecordTableToJson(const ReelRecordTable &table);
