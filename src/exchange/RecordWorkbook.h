#pragma once

// Records as an Excel workbook, for people: names, remarks and picture paths in text cells, so
// that 「0402」 stays 「0402」; measurements, counts and lengths in number cells. The columns are
// the CSV export's, then 個数 and 長さ. Written safely: the old file survives any failure.

#include "RecordEstimates.h"
#include "RecordTotals.h"
#include "SafeFileWrite.h"

#include <optional>
#include <string>
#include <vector>

// Records of one table, in the order they are written.
struct WorkbookRecords {
    const RecordEstimates *estimates; // and through them their table
    std::vector<int> records; // numbered from 0
    std::string file;         // in the file column, where the workbook has one
};

struct WorkbookLayout {
    bool fileColumn = false; // a first column naming each row's file
    bool totalsRow = false;  // a last row with the number of reels and the sums, as numbers
};

struct WorkbookFailure {
    int error; // the system's errno, 0 where the library failed on its own
    std::string message;
};

// Writes the records to `path`; messages name the file as `fullPath`.
std::optional<WorkbookFailure>
WriteRecordWorkbook(const std::string &path, const std::string &fullPath,
                    const std::vector<WorkbookRecords> &parts, WorkbookLayout layout = {},
                    ExistingTarget existing = ExistingTarget::Replace);

// Every record of the estimates' table in record order.
WorkbookRecords AllRecords(const RecordEstimates &estimates, std::string file = {});
