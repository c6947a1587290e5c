// krlv: the command-line tool for record files.

#include "BinaryStandardStreams.h"
#include "CalibrateCommand.h"
#include "ChipEstimate.h"
#include "CodePage.h"
#include "CommandArguments.h"
#include "InputBytes.h"
#include "KrlvExit.h"
#include "LocaleMessages.h"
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
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int kExitFailure = KRLV_EXIT_FAILURE;
constexpr int kExitUsage = KRLV_EXIT_USAGE;
// The helper program's name, looked for beside krlv. Run sends it the commands that need photos or
// workbooks.
constexpr char kPhotoHelper[] = "krlv-photo";

int Estimate(const std::vector<std::string> &args)
{
    // Exactly PARAM_COUNT positionals are read, as P0 to P5 in order.
    const auto arguments = ReadCommandArguments(
        args,
        {.look = OptionLook::None, .minPositionals = PARAM_COUNT, .maxPositionals = PARAM_COUNT});
    if (!arguments)
        return UsageError();
    ReelRecordTable::Params param{};
    // A text that is not a measurement becomes NaN. It is then left for EstimateChipCount to
    // judge, and ReelFaultText words that judgement with ArgumentColumnName.
    for (int column = 0; column < PARAM_COUNT; ++column)
        param[column] = MeasurementOrNaN(arguments->positionals[column]);
    const ReelEstimate result = EstimateChipCount(param);
    // Parameters that describe no reel print their fault and no number, and give exit code 1.
    if (!result.DescribesReel()) {
        std::cerr << "krlv: " << ReelFaultText(result, ArgumentColumnName) << '\n';
        return kExitFailure;
    }
    std::cout << FormatChipEstimate(result.estimate) << '\n';
    return 0;
}

int New(const std::vector<std::string> &args)
{
    const auto arguments = ReadCommandArguments(args, {.look = OptionLook::None,
                                                       .options = {{.name = "--force"}},
                                                       .minPositionals = 1,
                                                       .maxPositionals = 1});
    if (!arguments)
        return UsageError();
    const bool force = arguments->Has("--force");
    const std::string &path = arguments->positionals.front();
    std::error_code error;
    // symlink_status looks at the name itself, so a symbolic link counts as existing even when its
    // target does not exist. If the status cannot be read, exists is false and the save below
    // decides.
    if (!force && std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return OutputAlreadyExists(path);
    // Without --force a file that appears meanwhile is not replaced either.
    const auto failure =
        SaveRecordFileToDisk(path, FullPath(path), ReelRecordTable{},
                             force ? ExistingTarget::Replace : ExistingTarget::Keep);
    // EEXIST here means the file appeared after the check and was kept.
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
    const auto arguments = ReadCommandArguments(
        args, {.look = OptionLook::None, .minPositionals = 1, .maxPositionals = 1});
    if (!arguments)
        return UsageError();
    const LoadedFile loaded = LoadRecordFile(arguments->positionals.front());
    if (!loaded.failure.empty()) {
        // The result goes to standard output because reporting it is the command's whole work. A
        // failure still exits with 1.
        std::cout << loaded.failure;
        return kExitFailure;
    }
    std::cout << "ok: " << loaded.table.m_count << " records\n";
    return 0;
}

// Shared by export, count and import. Only the two names listed in choices are accepted as values.
const OptionRule kEncoding{
    .name = "--encoding", .takes = OptionTakes::Value, .choices = {"cp932", "utf-8"}};

// The CSV encoding --encoding names, the last one given. Export writes UTF-8 unless told;
// import then tells UTF-8 from code page 932 itself.
std::optional<CsvEncoding> EncodingGiven(const CommandArguments &arguments)
{
    const auto name = arguments.Last(kEncoding.name);
    if (!name)
        return std::nullopt;
    // Any value other than cp932 can only be utf-8, given the option's choices.
    return *name == "cp932" ? CsvEncoding::CodePage932 : CsvEncoding::Utf8;
}

// Export writes only what import gives back byte for byte. A file that cannot be read and a
// refusal are reported on standard error.
int Export(const std::vector<std::string> &args)
{
    const auto arguments = ReadCommandArguments(
        args,
        {.options = {{.name = "--csv"}, kEncoding}, .minPositionals = 1, .maxPositionals = 1});
    if (!arguments)
        return UsageError();
    const LoadedFile loaded = LoadRecordFile(arguments->positionals.front());
    if (!loaded.failure.empty()) {
        std::cerr << loaded.failure;
        return kExitFailure;
    }
    // JSON is the default form, and --encoding matters only for CSV.
    if (!arguments->Has("--csv")) {
        std::cout << RecordTableToJson(loaded.table) << '\n';
        return 0;
    }
    const CsvEncoding encoding = EncodingGiven(*arguments).value_or(CsvEncoding::Utf8);
    // A name the chosen encoding cannot carry refuses the whole export before any CSV is printed,
    // so nothing partial reaches standard output.
    if (const auto text = TextCsvCannotCarry(loaded.table, encoding)) {
        std::cerr << "krlv: " << *text << '\n';
        return kExitFailure;
    }
    std::cout << RecordTableToCsv(loaded.table, encoding);
    return 0;
}

// Counts every file given, in order; a file that cannot be read is reported and skipped.
int Count(const std::vector<std::string> &args)
{
    const auto arguments = ReadCommandArguments(
        args, {.options = {{.name = "--csv"}, {.name = "-H"}, kEncoding}, .minPositionals = 1});
    if (!arguments)
        return UsageError();
    const std::vector<std::string> &files = arguments->positionals;
    const bool csv = arguments->Has("--csv");
    // With -H or several files each row names its file.
    const bool named = arguments->Has("-H") || files.size() > 1;
    const CsvEncoding encoding = EncodingGiven(*arguments).value_or(CsvEncoding::Utf8);
    // The header is printed once, before any file is read, even if every file then fails.
    if (csv)
        std::cout << CountCsvHeader(encoding, named);
    int exitCode = 0;
    for (const std::string &file : files) {
        const LoadedFile loaded = LoadRecordFile(file);
        if (!loaded.failure.empty()) {
            std::cerr << loaded.failure;
            exitCode = kExitFailure;
            continue;
        }
        // The file's name is passed only when rows name their file. Otherwise nullopt leaves the
        // column out.
        const std::optional<std::string> name = named ? std::optional(file) : std::nullopt;
        std::cout << (csv ? CountCsvRows(loaded.table, encoding, name)
                          : CountLines(loaded.table, name));
        // Records that describe no reel are reported after the file's rows. They set exit code 1
        // without stopping the other files.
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
    // The bytes are moved out of the variant rather than copied, since the input may be hundreds
    // of MiB.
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
        // kMaxImportBytes >> 20 gives 256, the bound in MiB, for the message.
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
    // replaced starts with no records. When the target is missing or cannot be read, there are no
    // old names to compare, and only each imported name's own form is judged.
    replaced.m_count = 0;
    if (std::filesystem::exists(target, error)) {
        if (LoadedFile loaded = LoadRecordFile(target); loaded.failure.empty())
            replaced = loaded.table;
    }
    std::vector<std::string> replacedNames;
    for (int i = 0; i < replaced.m_count; ++i)
        replacedNames.push_back(AnsiToUtf8(replaced.m_name[i]));
    // names holds views into replacedNames, which stays alive until the function returns.
    const std::vector<std::string_view> names(replacedNames.begin(), replacedNames.end());
    bool found = false;
    for (int i = 0; i < imported.m_count; ++i) {
        const std::string name = AnsiToUtf8(imported.m_name[i]);
        std::string_view original;
        // original receives the text that the leading-zeros message names as the likely intended
        // name.
        const SpreadsheetGuess guess = GuessOfSpreadsheet(name, names, &original);
        if (guess == SpreadsheetGuess::None)
            continue;
        found = true;
        const std::string record = std::to_string(i + 1);
        // Without --strict each line is marked as a warning. With --strict the same lines come
        // before the refusal.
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
    const auto arguments = ReadCommandArguments(
        args, {.options = {{.name = "--force"},
                           // Refuses names a spreadsheet seems to have changed.
                           {.name = "--strict"},
                           {.name = "-o", .takes = OptionTakes::Value},
                           kEncoding},
               .minPositionals = 1,
               .maxPositionals = 1});
    // -o is required, so the Last below always has a value.
    if (!arguments || !arguments->Has("-o"))
        return UsageError();
    const std::string target = *arguments->Last("-o");
    const bool strict = arguments->Has("--strict");
    std::string readError;
    const auto input = ReadInput(arguments->positionals.front(), readError);
    if (!input) {
        std::cerr << "krlv: " << readError << '\n';
        return kExitFailure;
    }
    ReelRecordTable table;
    // With no --encoding the encoding is nullopt, and ImportRecords tells UTF-8 from code page 932
    // itself.
    if (const auto error = ImportRecords(*input, EncodingGiven(*arguments), table)) {
        std::cerr << "krlv: " << *error << '\n';
        return kExitFailure;
    }
    // The call comes before the && so the names are reported whether or not --strict is given.
    // Only --strict turns a report into a refusal.
    if (TellNamesChangedBySpreadsheet(table, target, strict) && strict) {
        std::cerr << "krlv: " << Tr("%1 not written: --strict refuses these names", {target})
                  << '\n';
        return kExitFailure;
    }
    // A file that no one could open again is not written, and replaces nothing.
    if (const std::size_t size = WriteRecordFile(table).size(); size > MAX_RECORD_FILE_BYTES) {
        // MAX_RECORD_FILE_BYTES >> 20 expresses the read bound in whole MiB for the message.
        std::cerr
            << "krlv: "
            << Tr("the record file would be %1 bytes; a record file is read only up to %2 MiB",
                  {std::to_string(size), std::to_string(MAX_RECORD_FILE_BYTES >> 20)})
            << '\n';
        return kExitFailure;
    }
    const auto failure = SaveRecordFileToDisk(target, FullPath(target), table,
                                              arguments->Has("--force") ? ExistingTarget::Replace
                                                                        : ExistingTarget::Keep);
    // EEXIST is reported as the output already existing.
    if (failure && failure->error == EEXIST)
        return OutputAlreadyExists(target);
    if (failure) {
        std::cerr << failure->message << '\n';
        return kExitFailure;
    }
    return 0;
}

} // namespace

// Dispatches on argv[1]. The commands handled here run in this process, and the commands listed
// below go to the helper program.
int Run(int argc, char *argv[])
{
    if (argc < 2)
        return UsageError();
    const std::string command = argv[1];
    // Each command's rules see only what follows the command name.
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
    // export and count stay in this process unless --xlsx is among their arguments.
    const bool toWorkbook = std::find(args.begin(), args.end(), "--xlsx") != args.end();
    if (command == "export" && !toWorkbook)
        return Export(args);
    if (command == "count" && !toWorkbook)
        return Count(args);
    if (command == "import")
        return Import(args);
    if (command == "calibrate") {
        const int code = CalibrateCommand(args);
        // CalibrateCommand only returns KRLV_EXIT_USAGE, so Run prints the page for it.
        return code == kExitUsage ? UsageError() : code;
    }
    // Commands that read photos need Qt, workbooks libxlsxwriter; either would slow every other
    // command's start.
    if (command == "measure" || command == "scan" || command == "labels" || command == "export" ||
        command == "count" || command == "photos") {
        // The helper gets the command name first and then the same arguments. Its exit code
        // becomes krlv's.
        std::vector<std::string> helperArgs{command};
        helperArgs.insert(helperArgs.end(), args.begin(), args.end());
        const auto run = RunProgramBeside(kPhotoHelper, helperArgs);
        if (const int *code = std::get_if<int>(&run))
            return *code;
        // The helper could not be run, and the message says whether krlv's own folder was unknown
        // or the helper itself failed to start.
        if (std::get<ProgramBesideFailure>(run) == ProgramBesideFailure::OwnFolderUnknown)
            std::cerr << "krlv: "
                      << Tr("cannot find the folder krlv lies in, where %1 lies beside it",
                            {kPhotoHelper})
                      << '\n';
        else
            std::cerr << "krlv: " << Tr("cannot run %1", {kPhotoHelper}) << '\n';
        return kExitFailure;
    }
    // An unknown command gets the usage text and KRLV_EXIT_USAGE.
    return UsageError();
}

int main(int argc, char *argv[])
{
    // Output up to this size goes out at the end in one write, so that where it fails the reason
    // (a full disk) is still known when it is told.
    static char outputBuffer[64 * 1024];
    // setvbuf must come before anything is written to stdout.
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    UseBinaryStandardStreams();
    UseLocaleMessages();
    // This comes after UseLocaleMessages, so the window's texts use the language just chosen.
    SpeakWindowTextsInTheUsersLanguage();
    try {
        // Run's exit code passes through FlushStandardOutput. Output lost to a full disk turns a
        // success into exit code 1.
        return FlushStandardOutput(Run(argc, argv));
    } catch (const std::bad_alloc &) {
        std::cerr << "krlv: " << Tr("out of memory") << '\n';
        return kExitFailure;
    }
}
