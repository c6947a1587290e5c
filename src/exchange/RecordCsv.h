#pragma once

// The records of a table for spreadsheets: the stocktake (each record's chip count estimate)
// and the export of every record, as text lines or as CSV. CSV goes out in UTF-8 with a
// byte-order mark, so that Excel shows Japanese names right, or in code page 932.

#include "RecordColumns.h"
#include "ReelRecordTable.h"

#include <optional>
#include <string>
#include <vector>

enum class CsvEncoding { Utf8, CodePage932 };

// One line per record in use: number (from 1), name and estimate (or why there is none),
// tab-separated, in UTF-8; after the file's name and a tab where `file` is given.
std::string CountLines(const ReelRecordTable &table,
                       const std::optional<std::string> &file = std::nullopt);

// One line for each record whose values describe no reel: its number and why.
std::vector<std::string> RecordsThatDescribeNoReel(const ReelRecordTable &table);

// [file,]no,name,count,length_mm,steps,p0..p5,remark,image: the header, then the rows of one
// table, each naming `file` first where it is given; count, length_mm and steps are empty for
// a record that describes no reel.
std::string CountCsvHeader(CsvEncoding encoding, bool withFile);
std::string CountCsvRows(const ReelRecordTable &table, CsvEncoding encoding,
                         const std::optional<std::string> &file = std::nullopt);

// The first text that would not come back byte for byte from the CSV export in `encoding`,
// named by its record and field, with why; nothing when every text would.
std::optional<std::string> TextCsvCannotCarry(const ReelRecordTable &table, CsvEncoding encoding);

// name,p0..p5,image,remark,offsetX,offsetY
std::string RecordTableToCsv(const ReelRecordTable &table, CsvEncoding encoding);

// The name of measurement `column` (0 to 5) in the CSV and in messages: p0 to p5.
inline std::string MeasurementColumnName(int column)
{
    return std::string(MeasurementColumn(column).key);
}
