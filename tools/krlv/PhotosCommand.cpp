/*
 * Reads reel records from photos, either streaming them as JSON lines (--stream) or appending them
 * to a record file that is then saved. The arguments give fallback tape settings, and part
 * settings come from the file given or the user's own. WorkInOrder runs RecordFromPhoto over the
 * photos on up to --jobs threads and hands each record back in the photos' order. That order lets
 * the records be appended and printed one after another. The exit code is a failure when a photo
 * cannot be stored, a record needs review, or the file cannot be saved.
 */
#include "PhotosCommand.h"

#include "AnsiText.h"
#include "CodePage.h"
#include "CommandArguments.h"
#include "FileError.h"
#include "InOrderWork.h"
#include "JsonWriter.h"
#include "KrlvExit.h"
#include "Messages.h"
#include "NumberText.h"
#include "PartSettingsFile.h"
#include "PartSettingsPath.h"
#include "PhotoRecord.h"
#include "PicturePath.h"
#include "RecordFileArgument.h"
#include "RecordFileDisk.h"
#include "TerminalText.h"

#include <QFile>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <thread>

namespace {

// More threads than this only share the same cores.
constexpr unsigned kMaxJobs = 256;

// fallback holds the flange and tape values used for a photo when the part settings give none;
// jobs is the number of threads.
struct PhotosArguments {
    std::optional<std::string> recordFile; // none with --stream
    std::vector<std::string> photos;
    std::optional<std::string> parts;
    TapeSettings fallback;
    unsigned jobs = 1;
    bool json = false;
};

// "0" and "-1" give nothing, "0.2" gives 0.2; NaN and infinity are refused as well.
std::optional<double> PositiveNumber(const std::string &text)
{
    const auto value = ReadNumberStrictly(text);
    if (!value || !std::isfinite(*value) || *value <= 0)
        return std::nullopt;
    return value;
}

// Without --stream the first positional is the record file, so at least one photo has to follow
// it. --stream together with --json is a usage error.
std::optional<PhotosArguments> ParsePhotosArguments(const std::vector<std::string> &args)
{
    const auto arguments = ReadCommandArguments(
        args, {.look = OptionLook::DoubleDash,
               .options = {{.name = "--stream"},
                           {.name = "--json"},
                           {.name = "--parts", .takes = OptionTakes::Value},
                           {.name = "--flange-mm", .takes = OptionTakes::Value},
                           {.name = "--tape", .takes = OptionTakes::ValuesUpToOption},
                           {.name = "--jobs", .takes = OptionTakes::Value}},
               .minPositionals = 1});
    if (!arguments)
        return std::nullopt;
    const bool stream = arguments->Has("--stream");
    PhotosArguments parsed;
    parsed.json = arguments->Has("--json");
    parsed.photos = arguments->positionals;
    if (!stream) {
        parsed.recordFile = parsed.photos.front();
        parsed.photos.erase(parsed.photos.begin());
    }
    if (parsed.photos.empty() || (stream && parsed.json) ||
        std::any_of(parsed.photos.begin(), parsed.photos.end(),
                    [](const std::string &photo) { return photo.empty(); }))
        return std::nullopt;
    parsed.parts = arguments->Last("--parts");
    // Where neither the part settings nor the options give them, an added record's.
    const ReelRecordTable::Params added = ReelRecordTable().m_param[0];
    parsed.fallback = {added[PARAM_MAX_DIAMETER], added[PARAM_CHIP_THICKNESS],
                       added[PARAM_CHIP_PITCH], added[PARAM_FINAL_RATIO]};
    // When --flange-mm is given more than once, only the last value counts.
    if (const auto flange = arguments->Last("--flange-mm")) {
        const auto value = PositiveNumber(*flange);
        if (!value)
            return std::nullopt;
        parsed.fallback.flangeMm = *value;
    }
    if (arguments->Has("--tape")) {
        const std::vector<std::string> &tape = arguments->Values("--tape");
        if (tape.size() != 3)
            return std::nullopt;
        const auto thickness = PositiveNumber(tape[0]);
        const auto pitch = PositiveNumber(tape[1]);
        const auto ratio = ReadNumberStrictly(tape[2]);
        // The ratio may be 0 or 1 itself; NaN fails the comparison and is refused.
        if (!thickness || !pitch || !ratio || !(*ratio >= 0 && *ratio <= 1))
            return std::nullopt;
        parsed.fallback.thicknessMm = *thickness;
        parsed.fallback.pitchMm = *pitch;
        parsed.fallback.remainingRatio = *ratio;
    }
    // hardware_concurrency may report 0, so at least one thread is used.
    parsed.jobs = std::max(std::thread::hardware_concurrency(), 1u);
    if (const auto jobs = arguments->Last("--jobs")) {
        const auto value = ReadNumberStrictly(*jobs);
        // --jobs must be a whole number from 1 to kMaxJobs: "2.5", "0" and "300" are all refused.
        if (!value || *value != std::floor(*value) || *value < 1 || *value > kMaxJobs)
            return std::nullopt;
        parsed.jobs = static_cast<unsigned>(*value);
    }
    return parsed;
}

std::string ProblemText(const PartSettingsFailure &failure)
{
    switch (failure.problem) {
    case PartSettingsProblem::BadQuotes:
        return Tr("a quote out of place");
    case PartSettingsProblem::UnknownColumn:
        return Tr("unknown column %1", {failure.column});
    case PartSettingsProblem::MissingColumn:
        return Tr("the column %1 is missing", {failure.column});
    case PartSettingsProblem::ColumnTwice:
        return Tr("column %1 appears twice", {failure.column});
    case PartSettingsProblem::WrongCellCount:
        return Tr("not the header's %1 cells", {std::to_string(PART_SETTINGS_COLUMNS.size())});
    case PartSettingsProblem::BadValue:
        return Tr("no value the column %1 holds", {failure.column});
    case PartSettingsProblem::PartNumberTwice:
        break;
    }
    return Tr("the part number is on an earlier line too");
}

// The part settings given, else the user's where there are any; nothing after saying why they
// cannot be read.
std::optional<std::vector<PartSetting>> LoadParts(const std::optional<std::string> &given)
{
    // With no --parts, the user's part settings path is encoded the way Qt encodes file names for
    // the system.
    const std::string path = given ? *given : QFile::encodeName(PartSettingsPath()).toStdString();
    auto load = LoadPartSettingsFile(path);
    if (auto *settings = std::get_if<std::vector<PartSetting>>(&load))
        return std::move(*settings);
    const auto &failure = std::get<PartSettingsFileFailure>(load);
    // Only the user's own file may be missing, giving no parts; a missing file named by --parts is
    // an error.
    if (!given && failure.Missing())
        return std::vector<PartSetting>{};
    const std::string fullPath = FullPath(path);
    // A parse failure names the file and the line; a system read error uses the shared file error
    // message, and any other failure a plain message.
    if (failure.kind == PartSettingsFileFailure::Kind::NotParsed)
        std::cerr << "krlv: "
                  << Tr("%1, line %2: %3",
                        {fullPath, std::to_string(failure.parse.line), ProblemText(failure.parse)})
                  << '\n';
    else if (failure.read.kind == FileReadFailure::Kind::System)
        std::cerr << FileErrorMessage(failure.read.cause, fullPath) << '\n';
    else
        std::cerr << "krlv: " << Tr("cannot read the part settings %1", {fullPath}) << '\n';
    return std::nullopt;
}

// For TwoCounts the possible counts are listed with spaces, e.g. "two counts possible: 1200 1250".
std::string ReviewText(const PhotoRecord &record, PhotoReview review)
{
    switch (review) {
    case PhotoReview::NoOutlines:
        return Tr("outlines not found");
    case PhotoReview::TwoCounts: {
        std::string counts;
        for (const int count : record.counts) {
            if (!counts.empty())
                counts += ' ';
            counts += std::to_string(count);
        }
        return Tr("two counts possible: %1", {counts});
    }
    case PhotoReview::NoLabel:
        return Tr("label not read");
    case PhotoReview::UnknownPart:
        return Tr("part unknown");
    case PhotoReview::FlangeNotStandard:
    case PhotoReview::NotRead: // the window's own finding: never made here
        break;
    }
    return Tr("the flange not a standard size");
}

// Record number, name and count tab-separated, then why it needs a look where it does.
void PrintRecordLine(const PhotoRecord &record, int number)
{
    // The count is "-" when the photo gave none. Example line: "3<TAB>R12<TAB>-<TAB>needs a look:
    // label not read; part unknown".
    std::cout << number << '\t' << TerminalText(record.name) << '\t'
              << (record.count ? std::to_string(*record.count) : std::string("-"));
    for (std::size_t i = 0; i < record.review.size(); ++i) {
        if (i == 0)
            std::cout << '\t' << Tr("needs a look:") << ' ';
        else
            std::cout << "; ";
        std::cout << ReviewText(record, record.review[i]);
    }
    // Flushed so that each line shows as soon as its record is added.
    std::cout << '\n' << std::flush;
}

// The members the record file's --json and --stream share, after "photo" and "name".
void WriteRecordMembers(JsonWriter &json, const PhotoRecord &record, bool params)
{
    json.Key("part_number");
    if (record.partNumber)
        json.String(*record.partNumber);
    else
        json.Null();
    // The params array is written only for --stream; a record file's list names the record
    // instead.
    if (params) {
        json.Key("params");
        json.BeginArray();
        for (const double value : record.params)
            json.Number(value);
        json.EndArray();
    }
    json.Key("count");
    if (record.count)
        json.Integer(*record.count);
    else
        json.Null();
    json.Key("counts");
    json.BeginArray();
    for (const int count : record.counts)
        json.Integer(count);
    json.EndArray();
    json.Key("review");
    json.BeginArray();
    for (const PhotoReview review : record.review)
        json.String(PhotoReviewKey(review));
    json.EndArray();
}

void TellNotLoaded(const PhotoRecord &record)
{
    // Only the load failure is told here; the record itself is still written or added.
    if (record.notLoaded)
        std::cerr << "krlv: "
                  << (*record.notLoaded == PhotoLoadFailure::OutOfMemory
                          ? Tr("not enough memory to read the photo %1", {record.photo})
                          : Tr("cannot read the photo %1", {record.photo}))
                  << '\n';
}

template <typename Take>
void WorkPhotos(const std::vector<std::string> &photos, const PhotosArguments &arguments,
                const std::vector<PartSetting> &parts, Take take)
{
    // RecordFromPhoto is run with up to arguments.jobs threads; the index passed to take is the
    // photo's place in photos, which callers use to pair it with data kept alongside.
    WorkInOrder<PhotoRecord>(
        photos.size(), arguments.jobs,
        [&](std::size_t i) { return RecordFromPhoto(photos[i], parts, arguments.fallback); }, take);
}

// One JSON line per photo, flushed as soon as it and all before it are done; no file.
int Stream(const PhotosArguments &arguments, const std::vector<PartSetting> &parts)
{
    // Each photo gives one JSON object on its own line, flushed at once, so a reader sees it as
    // soon as it is done.
    WorkPhotos(arguments.photos, arguments, parts, [](std::size_t, PhotoRecord &&record) {
        TellNotLoaded(record);
        JsonWriter json;
        json.BeginObject();
        json.Key("photo");
        json.String(record.photo);
        json.Key("name");
        json.String(record.name);
        WriteRecordMembers(json, record, true);
        json.EndObject();
        std::cout << json.Text() << '\n' << std::flush;
    });
    return 0;
}

int AddToRecordFile(const PhotosArguments &arguments, const std::vector<PartSetting> &parts)
{
    const std::string &file = *arguments.recordFile;
    const std::string fullPath = FullPath(file);
    std::error_code error;
    // symlink_status counts a dangling link as existing, so isNew holds only when nothing at all
    // is at the path.
    const bool isNew = !std::filesystem::exists(std::filesystem::symlink_status(file, error));
    LoadedFile loaded;
    if (isNew) {
        // A new file starts with no records; nothing is read from disk.
        loaded.table.m_count = 0;
    } else {
        loaded = LoadRecordFile(file);
        if (!loaded.failure.empty()) {
            std::cerr << loaded.failure;
            return KRLV_EXIT_FAILURE;
        }
    }
    ReelRecordTable &table = loaded.table;
    // Room is checked before any photo is worked on, so either all the photos given fit or none is
    // added. With room for 5, giving 6 photos adds nothing.
    const int room = MAX_RECORDS - table.m_count;
    if (arguments.photos.size() > static_cast<std::size_t>(room)) {
        std::cerr << "krlv: "
                  << Tr("%1 photos given, but %2 has room for %3 more records (%4 at most); none "
                        "added",
                        {std::to_string(arguments.photos.size()), file, std::to_string(room),
                         std::to_string(MAX_RECORDS)})
                  << '\n';
        return KRLV_EXIT_FAILURE;
    }
    // Stored as 画像選択 stores a picture: inside the record file's folder relative to it.
    const std::string dataFolder = FolderOfPath(fullPath);
    std::vector<std::string> photos;
    std::vector<std::string> stored;
    int exitCode = 0;
    // Each path is stored relative to the record file's folder and in code page 932. A path that
    // does not convert is skipped with a message, the other photos are still added, and the exit
    // code becomes a failure.
    for (const std::string &photo : arguments.photos) {
        const auto ansi = Utf8ToAnsiExactly(MakeImagePathRelative(dataFolder, FullPath(photo)));
        if (!ansi) {
            std::cerr << "krlv: "
                      << Tr("%1 not added: a record file keeps a picture's path in code page "
                            "932, which cannot hold it",
                            {photo})
                      << '\n';
            exitCode = KRLV_EXIT_FAILURE;
            continue;
        }
        photos.push_back(photo);
        stored.push_back(*ansi);
    }
    JsonWriter json;
    json.BeginArray();
    // i indexes photos and stored alike, since the two were filled together; records are appended
    // in the photos' order.
    WorkPhotos(photos, arguments, parts, [&](std::size_t i, PhotoRecord &&record) {
        TellNotLoaded(record);
        table.AppendDefaultRecord();
        // AppendDefaultRecord has just grown m_count, so the new record is in the last slot and
        // its number is slot + 1.
        const int slot = table.m_count - 1;
        table.m_param[slot] = record.params;
        // As in the window: a record without a count has no hub or side, so that it adds
        // nothing to the totals.
        if (!record.count)
            table.m_param[slot][PARAM_MIN_DIAMETER] = table.m_param[slot][PARAM_SIDE_THICKNESS] =
                std::nan("");
        table.m_name[slot] = QStringToAnsi(QString::fromStdString(record.name));
        table.m_image[slot] = stored[i];
        // A record needing review is still added and saved, but the command's exit code tells that
        // it needs a look.
        if (!record.review.empty())
            exitCode = KRLV_EXIT_FAILURE;
        // In text mode each record is printed as it is added, and the JSON array stays unused.
        if (!arguments.json) {
            PrintRecordLine(record, slot + 1);
            return;
        }
        json.BeginObject();
        json.Key("photo");
        json.String(record.photo);
        json.Key("record");
        json.Integer(slot + 1);
        json.Key("name");
        json.String(record.name);
        WriteRecordMembers(json, record, false);
        json.EndObject();
    });
    json.EndArray();
    // A file made meanwhile by another is not replaced.
    if (!photos.empty())
        if (const auto failure = SaveRecordFileToDisk(
                file, fullPath, table, isNew ? ExistingTarget::Keep : ExistingTarget::Replace)) {
            // A failed save returns before the JSON list is printed, and its message is written as
            // the saver made it.
            std::cerr << failure->message << '\n';
            return KRLV_EXIT_FAILURE;
        }
    // The list tells records that are in the file.
    if (arguments.json)
        std::cout << json.Text() << '\n';
    // Either 0, or the failure set by a skipped path or a record that needs review.
    return exitCode;
}

} // namespace

// Bad arguments ask for the usage text, unreadable part settings fail, and the record file decides
// between adding and streaming.
int PhotosCommand(const std::vector<std::string> &args)
{
    const auto arguments = ParsePhotosArguments(args);
    if (!arguments)
        return KRLV_EXIT_USAGE;
    const auto parts = LoadParts(arguments->parts);
    if (!parts)
        return KRLV_EXIT_FAILURE;
    return arguments->recordFile ? AddToRecordFile(*arguments, *parts) : Stream(*arguments, *parts);
}
