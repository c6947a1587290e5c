// krlv: the command-line tool for record files.

#include "CalibrateCommand.h"
#include "ChipEstimate.h"
#include "CodePage.h"
#include "InputBytes.h"
#include "KrlvExit.h"
#include "MeasurementText.h"
#include "Messages.h"
#include "ProgramBeside.h"
#include "RecordCsv.h"
#include "RecordFileArgument.h"
#include "RecordFileDisk.h"
#include "RecordFileWriter.h"
#include "RecordImport.h"
#include "RecordJson.h"
#include "ReelFaultText.h"
#include "SpreadsheetGuess.h"
#include "StandardOutput.h"
#include "Usage.h"
#include "WindowTexts.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int kExitFailure = KRLV_EXIT_FAILURE;
constexpr int kExitUsage = KRLV_EXIT_USAGE;
constexpr char kPhotoHelper[] = "krlv-photo";

int Estimate(const std::vector<std::string> &args)
{
    if (args.size() != PARAM_COUNT)
        return UsageError();
    ReelRecordTable::Params param{};
    for (int column = 0; column < PARAM_COUNT; ++column)
        param[column] = MeasurementOrNaN(args[column]);
    const ReelEstimate result = EstimateChipCount(param);
    if (!result.DescribesReel()) {
        std::cerr << "krlv: " << ReelFaultText(result, ArgumentColumnName) << '\n';
        return kExitFailure;
    }
    std::cout << FormatChipEstimate(result.estimate) << '\n';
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
    std::error_code error;
    if (!force && std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return OutputAlreadyExists(path);
    // Without --force a file that appears meanwhile is not replaced either.
    const auto failure =
        SaveRecordFileToDisk(path, FullPath(path), ReelRecordTable{},
                             force ? ExistingTarget::Replace : ExistingTarget::Keep);
    if (failure && failure->error == EEXIST && !force)
        return OutputAlreadyExists(path);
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

// The options and the plain arguments of a command.
struct Arguments {
    bool csv = false;
    bool force = false;
    bool strict = false;        // import: refuse names a spreadsheet seems to have changed
    bool withFileNames = false; // count: each row names its file
    // Export writes UTF-8 unless told; import then tells UTF-8 from code page 932 itself.
    std::optional<CsvEncoding> encoding;
    std::optional<std::string> output;
    std::vector<std::string> files;
    bool valid = true;
};

Arguments ParseArguments(const std::vector<std::string> &args)
{
    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--csv") {
            parsed.csv = true;
        } else if (arg == "--force") {
            parsed.force = true;
        } else if (arg == "--strict") {
            parsed.strict = true;
        } else if (arg == "-H") {
            parsed.withFileNames = true;
        } else if (arg == "--encoding" && hasValue &&
                   (args[i + 1] == "cp932" || args[i + 1] == "utf-8")) {
            parsed.encoding = args[++i] == "cp932" ? CsvEncoding::CodePage932 : CsvEncoding::Utf8;
        } else if (arg == "-o" && hasValue) {
            parsed.output = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            parsed.valid = false;
        } else {
            parsed.files.push_back(arg);
        }
    }
    return parsed;
}

// A command that prints the records of one file: `render` gives the text of the file's table
// for the options given, or says why it refuses to. A file that cannot be read and a refusal
// are reported on standard error.
int PrintRecords(const std::vector<std::string> &args,
                 const std::function<std::string(const ReelRecordTable &, const Arguments &,
                                                 std::string &refusal)> &render)
{
    const Arguments parsed = ParseArguments(args);
    if (!parsed.valid || parsed.files.size() != 1 || parsed.force || parsed.output ||
        parsed.withFileNames || parsed.strict)
        return UsageError();
    const LoadedFile loaded = LoadRecordFile(parsed.files.front());
    if (!loaded.failure.empty()) {
        std::cerr << loaded.failure;
        return kExitFailure;
    }
    std::string refusal;
    const std::string text = render(loaded.table, parsed, refusal);
    if (!refusal.empty()) {
        std::cerr << "krlv: " << refusal << '\n';
        return kExitFailure;
    }
    std::cout << text;
    return 0;
}

// Export writes only what import gives back byte for byte.
int Export(const std::vector<std::string> &args)
{
    return PrintRecords(
        args, [](const ReelRecordTable &table, const Arguments &parsed, std::string &refusal) {
            if (!parsed.csv)
                return RecordTableToJson(table) + '\n';
            const CsvEncoding encoding = parsed.encoding.value_or(CsvEncoding::Utf8);
            if (const auto text = TextCsvCannotCarry(table, encoding)) {
                refusal = *text;
                return std::string();
            }
            return RecordTableToCsv(table, encoding);
        });
}

// Counts every file given, in order; a file that cannot be read is reported and skipped.
int Count(const std::vector<std::string> &args)
{
    const Arguments parsed = ParseArguments(args);
    if (!parsed.valid || parsed.files.empty() || parsed.force || parsed.output || parsed.strict)
        return UsageError();
    const bool named = parsed.withFileNames || parsed.files.size() > 1;
    const CsvEncoding encoding = parsed.encoding.value_or(CsvEncoding::Utf8);
    if (parsed.csv)
        std::cout << CountCsvHeader(encoding, named);
    int exitCode = 0;
    for (const std::string &file : parsed.files) {
        const LoadedFile loaded = LoadRecordFile(file);
        if (!loaded.failure.empty()) {
            std::cerr << loaded.failure;
            exitCode = kExitFailure;
            continue;
        }
        const std::optional<std::string> name = named ? std::optional(file) : std::nullopt;
        std::cout << (parsed.csv ? CountCsvRows(loaded.table, encoding, name)
                                 : CountLines(loaded.table, name));
        for (const std::string &problem : RecordsThatDescribeNoReel(loaded.table)) {
            std::cerr << "krlv: " << file << ": " << problem << '\n';
            exitCode = kExitFailure;
        }
    }
    return exitCode;
}

// What import reads at most: far more than the largest record file's export, far less than
// would exhaust memory.
constexpr std::size_t kMaxImportBytes = std::size_t{256} << 20;

// The input of import, read up to the bound; nothing, with `error` telling why, when it cannot
// be read whole.
std::optional<std::string> ReadInput(const std::string &path, std::string &error)
{
    auto input = ReadInputBytes(path, kMaxImportBytes);
    if (auto *bytes = std::get_if<std::string>(&input))
        return std::move(*bytes);
    switch (std::get<InputReadFailure>(input)) {
    case InputReadFailure::CannotRead:
        error = Tr("cannot read %1", {path});
        break;
    case InputReadFailure::NotFileOrPipe:
        error = Tr("%1 is neither a file nor a pipe", {path});
        break;
    case InputReadFailure::TooLarge:
        error = Tr("%1 is larger than %2 MiB, more than any record file's records",
                   {path, std::to_string(kMaxImportBytes >> 20)});
        break;
    }
    return std::nullopt;
}

// Tells of each imported name that a spreadsheet seems to have turned into a number or a date,
// comparing with the names of `target` where it exists; true when there is one.
bool TellNamesChangedBySpreadsheet(const ReelRecordTable &imported, const std::string &target,
                                   bool strict)
{
    std::error_code error;
    ReelRecordTable replaced;
    replaced.m_count = 0;
    if (std::filesystem::exists(target, error)) {
        if (LoadedFile loaded = LoadRecordFile(target); loaded.failure.empty())
            replaced = loaded.table;
    }
    std::vector<std::string> replacedNames;
    for (int i = 0; i < replaced.m_count; ++i)
        replacedNames.push_back(AnsiToUtf8(replaced.m_name[i]));
    const std::vector<std::string_view> names(replacedNames.begin(), replacedNames.end());
    bool found = false;
    for (int i = 0; i < imported.m_count; ++i) {
        const std::string name = AnsiToUtf8(imported.m_name[i]);
        std::string_view original;
        const SpreadsheetGuess guess = GuessOfSpreadsheet(name, names, &original);
        if (guess == SpreadsheetGuess::None)
            continue;
        found = true;
        const std::string record = std::to_string(i + 1);
        std::cerr << "krlv: " << (strict ? "" : std::string(Tr("warning")) + ": ")
                  << (guess == SpreadsheetGuess::LeadingZerosLost
                          ? Tr("record %1: the name %2 may be %3 without its leading zeros, as a "
                               "spreadsheet saves it",
                               {record, name, original})
                          : Tr("record %1: the name %2 looks like a date a spreadsheet made of it",
                               {record, name}))
                  << '\n';
    }
    return found;
}

int Import(const std::vector<std::string> &args)
{
    const Arguments parsed = ParseArguments(args);
    if (!parsed.valid || parsed.files.size() != 1 || !parsed.output || parsed.csv ||
        parsed.withFileNames)
        return UsageError();
    const std::string &target = *parsed.output;
    std::string readError;
    const auto input = ReadInput(parsed.files.front(), readError);
    if (!input) {
        std::cerr << "krlv: " << readError << '\n';
        return kExitFailure;
    }
    ReelRecordTable table;
    if (const auto error = ImportRecords(*input, parsed.encoding, table)) {
        std::cerr << "krlv: " << *error << '\n';
        return kExitFailure;
    }
    if (TellNamesChangedBySpreadsheet(table, target, parsed.strict) && parsed.strict) {
        std::cerr << "krlv: " << Tr("%1 not written: --strict refuses these names", {target})
                  << '\n';
        return kExitFailure;
    }
    // A file that no one could open again is not written, and replaces nothing.
    if (const std::size_t size = WriteRecordFile(table).size(); size > MAX_RECORD_FILE_BYTES) {
        std::cerr
            << "krlv: "
            << Tr("the record file would be %1 bytes; a record file is read only up to %2 MiB",
                  {std::to_string(size), std::to_string(MAX_RECORD_FILE_BYTES >> 20)})
            << '\n';
        return kExitFailure;
    }
    const auto failure =
        SaveRecordFileToDisk(target, FullPath(target), table,
                             parsed.force ? ExistingTarget::Replace : ExistingTarget::Keep);
    if (failure && failure->error == EEXIST)
        return OutputAlreadyExists(target);
    if (failure) {
        std::cerr << failure->message << '\n';
        return kExitFailure;
    }
    return 0;
}

} // namespace

int Run(int argc, char *argv[])
{
    if (argc < 2)
        return UsageError();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "--help" || command == "-h") {
        std::cout << UsageText();
        return 0;
    }
    if (command == "estimate")
        return Estimate(args);
    if (command == "new")
        return New(args);
    if (command == "check")
        return Check(args);
    const bool toWorkbook = std::find(args.begin(), args.end(), "--xlsx") != args.end();
    if (command == "export" && !toWorkbook)
        return Export(args);
    if (command == "count" && !toWorkbook)
        return Count(args);
    if (command == "import")
        return Import(args);
    if (command == "calibrate") {
        const int code = CalibrateCommand(args);
        return code == kExitUsage ? UsageError() : code;
    }
    // Commands that read photos need Qt, workbooks libxlsxwriter; either would slow every other
    // command's start.
    if (command == "measure" || command == "scan" || command == "labels" || command == "export" ||
        command == "count") {
        std::vector<std::string> helperArgs{command};
        helperArgs.insert(helperArgs.end(), args.begin(), args.end());
        const auto run = RunProgramBeside(kPhotoHelper, helperArgs);
        if (const int *code = std::get_if<int>(&run))
            return *code;
        if (std::get<ProgramBesideFailure>(run) == ProgramBesideFailure::OwnFolderUnknown)
            std::cerr << "krlv: "
                      << Tr("cannot find the folder krlv lies in, where %1 lies beside it",
                            {kPhotoHelper})
                      << '\n';
        else
            std::cerr << "krlv: " << Tr("cannot run %1", {kPhotoHelper}) << '\n';
        return kExitFailure;
    }
    return UsageError();
}

int main(int argc, char *argv[])
{
    UseLocaleMessages();
    SpeakWindowTextsInTheUsersLanguage();
    try {
        return FlushStandardOutput(Run(argc, argv));
    } catch (const std::bad_alloc &) {
        std::cerr << "krlv: " << Tr("out of memory") << '\n';
        return kExitFailure;
    }
}
