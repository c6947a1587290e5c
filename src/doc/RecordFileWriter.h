#pragma once

// The bytes of a record file for the records in use of a table. Plain C++.

#include "ReelRecordTable.h"

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> WriteRecordFile(const ReelRecordTable &table);
