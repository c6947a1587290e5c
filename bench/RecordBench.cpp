// What the user waits for: the count button's estimate, and reading and writing a full file.

#include "ChipEstimate.h"
#include "MeasurementText.h"
#include "RecordFileDisk.h"
#include "RecordFileReader.h"
#include "RecordFileWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every slot up to MAX_RECORDS is filled, with distinct names and picture paths and 200-character
// remarks, so writing and reading meet the largest table.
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
    // One text per measurement column, leading spaces as typed; they are converted inside the
    // timed loop, so the measured time includes parsing and formatting as well as the estimate.
    const char *texts[PARAM_COUNT] = {"53.90", "149.80", " 1.31", " 4.00", "48.00", " 0.90"};
    for (auto _ : state) {
        ReelRecordTable::Params param;
        for (int column = 0; column < PARAM_COUNT; ++column)
            param[column] = MeasurementOrNaN(texts[column]);
        benchmark::DoNotOptimize(FormatChipEstimate(EstimateChipCount(param).estimate));
    }
}
BENCHMARK(CountButton);

void WriteFullFile(benchmark::State &state)
{
    // Built once before the loop, so only the writing is timed.
    const ReelRecordTable table = FullTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRecordFile(table));
}
BENCHMARK(WriteFullFile);

void ReadFullFile(benchmark::State &state)
{
    // The bytes are written once; each pass reads them into the same table.
    const auto bytes = WriteRecordFile(FullTable());
    ReelRecordTable table;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadRecordFile(bytes, table));
}
BENCHMARK(ReadFullFile);

// What krlv count does for each of 10,000 files of 100 records: the bounded read from disk and
// each record's estimate.
void CountTenThousandFiles(benchmark::State &state)
{
    // The process id in the folder name keeps parallel runs apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korlavo-count-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::string> files;
    // The 10,000 files are written before the timed loop, so writing them is not measured.
    for (int i = 0; i < 10000; ++i) {
        files.push_back((folder / (std::to_string(i) + ".krlv")).string());
        SaveRecordFileToDisk(files.back(), files.back(), FullTable());
    }
    for (auto _ : state) {
        for (const std::string &file : files) {
            // A fresh table for each file, so nothing read from the previous file remains; only
            // its m_count records are estimated.
            ReelRecordTable table;
            LoadRecordFileFromDisk(file, file, table);
            for (int i = 0; i < table.m_count; ++i)
                benchmark::DoNotOptimize(
                    FormatChipEstimate(EstimateChipCount(table.m_param[i]).estimate));
        }
    }
    std::filesystem::remove_all(folder);
}
// Three iterations, since each one loads all 10,000 files.
BENCHMARK(CountTenThousandFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
