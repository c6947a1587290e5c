// Any bytes offered as a record file. The reader never stores outside the table; a failed
// read leaves every field from the failing one on as it was; whatever it reads in full writes
// back to bytes that read the same again; and the texts survive the conversions for the
// screen and for the export.

#include "CodePage.h"
#include "RecordFileReader.h"
#include "RecordFileWriter.h"
#include "RecordJson.h"

#include <cstdlib>
#include <cstring>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A table whose every field holds a value no file can put there unnoticed.
ReelRecordTable SentinelTable()
{
    ReelRecordTable table;
    for (int i = 0; i < MAX_RECORDS; ++i) {
        table.m_name[i] = "name sentinel " + std::to_string(i);
        table.m_image[i] = "image sentinel";
        table.m_remark[i] = "remark sentinel";
        table.m_offsetX[i] = 1000.0 + i;
        table.m_offsetY[i] = 2000.0 + i;
        for (int column = 0; column < PARAM_COUNT; ++column)
            table.m_param[i][column] = 3000.0 + i * 10 + column;
    }
    table.m_count = -7;
    return table;
}

bool SameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Field order within a record, as the reader takes them.
int FieldIndex(RecordField field, int column)
{
    switch (field) {
    case RecordField::Count:
        return -1;
    case RecordField::Name:
        return 0;
    case RecordField::Image:
        return 1;
    case RecordField::Remark:
        return 2;
    case RecordField::OffsetX:
        return 3;
    case RecordField::OffsetY:
        return 4;
    case RecordField::Param:
        break;
    }
    return 5 + column;
}

bool FieldUntouched(const ReelRecordTable &table, const ReelRecordTable &before, int i, int field)
{
    switch (field) {
    case 0:
        return table.m_name[i] == before.m_name[i];
    case 1:
        return table.m_image[i] == before.m_image[i];
    case 2:
        return table.m_remark[i] == before.m_remark[i];
    case 3:
        return SameDouble(table.m_offsetX[i], before.m_offsetX[i]);
    case 4:
        return SameDouble(table.m_offsetY[i], before.m_offsetY[i]);
    default:
        return SameDouble(table.m_param[i][field - 5], before.m_param[i][field - 5]);
    }
}

void CheckPartialState(const ReelRecordTable &table, const ReelRecordTable &before,
                       const RecordFileReadResult &result)
{
    if (result.field == RecordField::Count || result.failure == RecordReadFailure::BadRecordCount) {
        Check(table.m_count == before.m_count);
        return;
    }
    Check(table.m_count >= 0 && table.m_count <= MAX_RECORDS && result.record < table.m_count);
    const int failing = FieldIndex(result.field, result.column);
    for (int i = result.record; i < MAX_RECORDS; ++i) {
        for (int field = i == result.record ? failing : 0; field < 5 + PARAM_COUNT; ++field)
            Check(FieldUntouched(table, before, i, field));
    }
}

void ConvertForScreenAndExport(const ReelRecordTable &table)
{
    for (int i = 0; i < table.m_count; ++i) {
        for (const Text *text : {&table.m_name[i], &table.m_image[i], &table.m_remark[i]}) {
            Utf16ToAnsi(AnsiToUtf16(*text));
            AnsiToUtf8(*text);
        }
    }
    RecordTableToJson(table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const ReelRecordTable before = SentinelTable();
    ReelRecordTable table = before;
    const RecordFileReadResult result = ReadRecordFile({data, size}, table);
    if (!result.Ok()) {
        CheckPartialState(table, before, result);
        return 0;
    }
    ConvertForScreenAndExport(table);
    const auto written = WriteRecordFile(table);
    ReelRecordTable again;
    Check(ReadRecordFile(written, again).Ok() && WriteRecordFile(again) == written);
    return 0;
}
