#pragma once

#include <string>
#include <vector>

// krlv export --xlsx and krlv count --xlsx: the records, or their counts with totals, as a
// workbook; `command` is "export" or "count".
int WorkbookCommand(const std::string &command, const std::vector<std::string> &args);
