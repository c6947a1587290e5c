#pragma once

// What every input krlv import accepts must give: a table whose record file, exported as JSON
// and as each CSV that can carry it and imported again, comes back byte for byte.

#include "RecordCsv.h"
#include "RecordFileWriter.h"
#include "RecordImport.h"
#include "RecordJson.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

inline void CheckImportRoundTrip(std::string_view input)
{
    ReelRecordTable table;
    if (ImportRecords(input, std::nullopt, table))
        return;
    Check(table.m_count >= 0 && table.m_count <= MAX_RECORDS);
    const auto written = WriteRecordFile(table);
    const auto again = [&written](const std::string &exported,
                                  std::optional<CsvEncoding> encoding) {
        ReelRecordTable copy;
        Check(!ImportRecords(exported, encoding, copy));
        Check(WriteRecordFile(copy) == written);
    };
    again(RecordTableToJson(table), std::nullopt);
    for (const CsvEncoding encoding : {CsvEncoding::Utf8, CsvEncoding::CodePage932}) {
        if (!TextCsvCannotCarry(table, encoding))
            again(RecordTableToCsv(table, encoding), encoding);
    }
}
