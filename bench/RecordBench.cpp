// What the user waits for: the count button's estimate, and reading and writing a full file.

#include "ChipEstimate.h"
#include "MeasurementText.h"
#include "RecordFileReader.h"
#include "RecordFileWriter.h"

#include <benchmark/benchmark.h>

namespace {

ReelRecordTable FullTable()
{
    ReelRecordTable table;
    table.m_count = MAX_RECORDS;
    for (int i = 0; i < MAX_RECORDS; ++i) {
        table.m_name[i] = "reel type " + std::to_string(i);
        table.m_image[i] = "\\pictures\\reel" + std::to_string(i) + ".jpg";
        table.m_remark[i] = std::string(200, 'r');
    }
    return table;
}

void CountButton(benchmark::State &state)
{
    const char *texts[PARAM_COUNT] = {"53.90", "149.80", " 1.31", " 4.00", "48.00", " 0.90"};
    for (auto _ : state) {
        ReelRecordTable::Params param;
        for (int column = 0; column < PARAM_COUNT; ++column)
            param[column] = ReadMeasurement(texts[column]);
        benchmark::DoNotOptimize(FormatChipEstimate(EstimateChipCount(param)));
    }
}
BENCHMARK(CountButton);

void WriteFullFile(benchmark::State &state)
{
    const ReelRecordTable table = FullTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRecordFile(table));
}
BENCHMARK(WriteFullFile);

void ReadFullFile(benchmark::State &state)
{
    const auto bytes = WriteRecordFile(FullTable());
    ReelRecordTable table;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadRecordFile(bytes, table));
}
BENCHMARK(ReadFullFile);

} // namespace
