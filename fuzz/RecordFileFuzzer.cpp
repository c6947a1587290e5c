// Any bytes offered as a record file: the reader never stores outside the table, and whatever
// it reads in full writes back to bytes that read the same again.

#include "RecordFileReader.h"
#include "RecordFileWriter.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ReelRecordTable table;
    if (!ReadRecordFile({data, size}, table).Ok())
        return 0;
    const auto written = WriteRecordFile(table);
    ReelRecordTable again;
    if (!ReadRecordFile(written, again).Ok() || WriteRecordFile(again) != written)
        std::abort();
    return 0;
}
