// krlv: the command-line tool for record files.

#include "ChipEstimate.h"
#include "MeasurementText.h"
#include "RecordFileDisk.h"
#include "RecordJson.h"

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr char kUsage[] = R"(usage: krlv COMMAND ARGUMENTS

  krlv estimate P0 P1 P2 P3 P4 P5   chip count estimate from the six measurements
                                    (mm: reel min, reel max, chip thickness, chip pitch,
                                    thickness one side; final remaining ratio)
  krlv new [--force] FILE           write a record file holding the one default record;
                                    --force replaces an existing file
  krlv check FILE                   read FILE as the program does and report the result
  krlv export FILE                  print the records of FILE as JSON
  krlv --help                       show this text
)";

int UsageError()
{
    std::cerr << kUsage;
    return kExitUsage;
}

std::string FullPath(const std::string &path)
{
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

struct LoadedFile {
    ReelRecordTable table;
    // The program's message and, for a failed read, where reading stopped; one line each.
    // Empty when the file was read.
    std::string failure;
};

// Reads the file as the program opens it. A zero-length file is not read; it holds no records.
LoadedFile LoadRecordFile(const std::string &path)
{
    LoadedFile loaded;
    const RecordFileLoad load = LoadRecordFileFromDisk(path, FullPath(path), loaded.table);
    switch (load.outcome) {
    case RecordFileLoad::Outcome::Read:
        break;
    case RecordFileLoad::Outcome::Empty:
        loaded.table.m_count = 0;
        break;
    case RecordFileLoad::Outcome::NotOpened:
        loaded.failure = load.message + '\n';
        break;
    case RecordFileLoad::Outcome::ReadFailed:
        loaded.failure =
            load.message + "\nstopped at byte " + std::to_string(load.read.offset) + ": ";
        if (load.read.field == RecordField::Count)
            loaded.failure += "record count\n";
        else
            loaded.failure += "record " + std::to_string(load.read.record + 1) + " of " +
                              std::to_string(loaded.table.m_count) + ", field " +
                              RecordFieldName(load.read.field, load.read.column) + '\n';
        break;
    }
    return loaded;
}

int Estimate(const std::vector<std::string> &args)
{
    if (args.size() != PARAM_COUNT)
        return UsageError();
    ReelRecordTable::Params param{};
    for (int column = 0; column < PARAM_COUNT; ++column)
        param[column] = ReadMeasurement(args[column]);
    std::cout << FormatChipEstimate(EstimateChipCount(param)) << '\n';
    return 0;
}

int New(const std::vector<std::string> &args)
{
    bool force = false;
    std::vector<std::string> files;
    for (const auto &arg : args) {
        if (arg == "--force")
            force = true;
        else
            files.push_back(arg);
    }
    if (files.size() != 1)
        return UsageError();
    const std::string &path = files.front();
    const auto alreadyExists = [&path] {
        std::cerr << "krlv: " << path << " already exists; use --force to replace it\n";
        return kExitFailure;
    };
    std::error_code error;
    if (!force && std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return alreadyExists();
    // Without --force a file that appears meanwhile is not replaced either.
    const auto failure =
        SaveRecordFileToDisk(path, FullPath(path), ReelRecordTable{},
                             force ? ExistingTarget::Replace : ExistingTarget::Keep);
    if (failure && failure->error == EEXIST && !force)
        return alreadyExists();
    if (failure) {
        std::cerr << failure->message << '\n';
        return kExitFailure;
    }
    return 0;
}

int Check(const std::vector<std::string> &args)
{
    if (args.size() != 1)
        return UsageError();
    const LoadedFile loaded = LoadRecordFile(args.front());
    if (!loaded.failure.empty()) {
        std::cout << loaded.failure;
        return kExitFailure;
    }
    std::cout << "ok: " << loaded.table.m_count << " records\n";
    return 0;
}

int Export(const std::vector<std::string> &args)
{
    if (args.size() != 1)
        return UsageError();
    const LoadedFile loaded = LoadRecordFile(args.front());
    if (!loaded.failure.empty()) {
        std::cerr << loaded.failure;
        return kExitFailure;
    }
    std::cout << RecordTableToJson(loaded.table) << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2)
        return UsageError();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "--help" || command == "-h") {
        std::cout << kUsage;
        return 0;
    }
    if (command == "estimate")
        return Estimate(args);
    if (command == "new")
        return New(args);
    if (command == "check")
        return Check(args);
    if (command == "export")
        return Export(args);
    return UsageError();
}
