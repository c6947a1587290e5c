/*
 * Writes the results of export or count as a workbook. It reads every named record file and
 * refuses to write if any could not be read. It then writes all files to the one output and, for
 * count, reports records that describe no reel. The loaded tables, their estimates and the
 * per-file parts are kept in step, one entry per file in the order given.
 */
#include "WorkbookCommand.h"

#include "CommandArguments.h"
#include "KrlvExit.h"
#include "Messages.h"
#include "RecordCsv.h"
#include "RecordFileArgument.h"
#include "RecordWorkbook.h"

#include <cerrno>
#include <iostream>
#include <list>

int WorkbookCommand(const std::string &command, const std::vector<std::string> &args)
{
    const bool counts = command == "count";
    // count takes any number of files and export exactly one. Only count accepts -H.
    CommandRules rules{.options = {{.name = "--xlsx"},
                                   {.name = "--force"},
                                   {.name = "-o", .takes = OptionTakes::Value}},
                       .minPositionals = 1,
                       .maxPositionals = counts ? SIZE_MAX : 1};
    if (counts)
        rules.options.push_back({.name = "-H"});
    const auto arguments = ReadCommandArguments(args, rules);
    // Without --xlsx there is no workbook to write. Without -o there is nowhere to write it.
    if (!arguments || !arguments->Has("--xlsx"))
        return KRLV_EXIT_USAGE;
    const std::string output = arguments->Last("-o").value_or("");
    const bool force = arguments->Has("--force");
    const bool withFileNames = arguments->Has("-H");
    const std::vector<std::string> &files = arguments->positionals;
    if (output.empty())
        return KRLV_EXIT_USAGE;

    // A workbook that leaves out a file that could not be read would pass for the whole stock.
    std::list<LoadedFile> loaded;
    // Each WorkbookRecords reaches its estimates through a pointer. A list keeps its elements in
    // place as it grows, and loaded is kept the same way so the tables stay put too.
    std::list<RecordEstimates> estimates;
    std::vector<WorkbookRecords> parts;
    bool unreadable = false;
    for (const std::string &file : files) {
        loaded.push_back(LoadRecordFile(file));
        if (!loaded.back().failure.empty()) {
            std::cerr << loaded.back().failure;
            unreadable = true;
        }
        // A file that failed still gets its entries, so parts stays aligned with files by index
        // for the loop at the end.
        estimates.emplace_back(loaded.back().table);
        parts.push_back(AllRecords(estimates.back(), file));
    }
    if (unreadable) {
        std::cerr << "krlv: " << Tr("%1 not written", {output}) << '\n';
        return KRLV_EXIT_FAILURE;
    }
    // File names get a column only for count with -H or with several files, as count's text output
    // does. counts selects the counts layout.
    const WorkbookLayout layout{counts && (withFileNames || files.size() > 1), counts};
    const auto failure =
        WriteRecordWorkbook(output, FullPath(output), parts, layout,
                            force ? ExistingTarget::Replace : ExistingTarget::Keep);
    // EEXIST without --force means the output already existed and was kept. It gets the same
    // message as the other commands.
    if (failure && failure->error == EEXIST && !force)
        return OutputAlreadyExists(output);
    if (failure) {
        std::cerr << failure->message << '\n';
        return KRLV_EXIT_FAILURE;
    }
    // As the count's text does: a record without a count is told, and the count is not whole.
    int exitCode = 0;
    if (counts) {
        // This runs only after the workbook was written. A record without a reel still sets exit
        // code 1, so a total missing some records is not taken as whole.
        for (std::size_t i = 0; i < files.size(); ++i) {
            const ReelRecordTable &table = parts[i].estimates->Table();
            for (const std::string &problem : RecordsThatDescribeNoReel(table)) {
                std::cerr << "krlv: " << files[i] << ": " << problem << '\n';
                exitCode = KRLV_EXIT_FAILURE;
            }
        }
    }
    return exitCode;
}
