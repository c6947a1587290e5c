/*
 * Runs the labels command: it checks the options, loads one record file, paints a label for each
 * chosen record into an in-memory PDF, then writes that PDF to the -o file or hands it to the
 * --printer queue. Record numbers are checked only after loading, when the record count is known.
 * Each record left without a label is reported, and any such record makes the command fail, though
 * the others are still written or printed. Only when no record gets a label is nothing written or
 * printed.
 */
#include "LabelsCommand.h"

#include "AnsiText.h"
#include "CommandArguments.h"
#include "FileError.h"
#include "KrlvExit.h"
#include "Messages.h"
#include "PartNumber.h"
#include "PrintOutcomeMessage.h"
#include "PrintQueue.h"
#include "RecordFileArgument.h"
#include "ReelLabelPages.h"
#include "SafeFileWrite.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>

namespace {

// Partial parses, a leading '+' and values out of int's range all give nothing.
std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "WxH" in whole or decimal millimetres, each side within the label range.
std::optional<QSizeF> LabelSize(const std::string &text)
{
    const auto x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    const QSizeF size(QString::fromStdString(text.substr(0, x)).toDouble(),
                      QString::fromStdString(text.substr(x + 1)).toDouble());
    const auto within = [](double side) {
        return side >= MIN_LABEL_SIDE_MM && side <= MAX_LABEL_SIDE_MM;
    };
    if (!within(size.width()) || !within(size.height()))
        return std::nullopt;
    return size;
}

// Hands the labels' PDF to the print queue `printer`, on its own medium of the label's size.
bool PrintLabels(const QByteArray &pdf, const std::string &printer, const std::string &title,
                 QSizeF size)
{
    // The folder and its file are removed when this function returns, so PrintPdf is handed the
    // file while it still exists.
    const QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("labels.pdf")));
    // A short write or a failed flush is a failure, so the queue never gets a truncated PDF.
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() ||
        !file.flush()) {
        std::cerr << "krlv: " << Tr("cannot write the labels for the printer") << '\n';
        return false;
    }
    const MillimetreSize label{size.width(), size.height()};
    const PrintOutcome outcome =
        PrintPdf(printer, file.fileName().toStdString(), title, 1, nullptr, label);
    if (outcome.problem == PrintProblem::None)
        return true;
    std::cerr << "krlv: " << PrintOutcomeMessage(outcome, label) << '\n';
    return false;
}

} // namespace

int LabelsCommand(const std::vector<std::string> &args)
{
    // Under AnyDash every undeclared argument starting with '-', "-" included, is a usage error,
    // so the record file's name cannot begin with a dash.
    const auto arguments =
        ReadCommandArguments(args, {.look = OptionLook::AnyDash,
                                    .options = {{.name = "--force"},
                                                {.name = "-o", .takes = OptionTakes::Value},
                                                {.name = "--printer", .takes = OptionTakes::Value},
                                                {.name = "--size", .takes = OptionTakes::Value},
                                                {.name = "--record", .takes = OptionTakes::Value}},
                                    .minPositionals = 1,
                                    .maxPositionals = 1});
    if (!arguments)
        return KRLV_EXIT_USAGE;
    const std::string &file = arguments->positionals.front();
    const std::string output = arguments->Last("-o").value_or("");
    const std::string printer = arguments->Last("--printer").value_or("");
    const bool force = arguments->Has("--force");
    // A PDF file or a printer, never both; --force is the file's.
    const bool toFile = arguments->Has("-o");
    // Exactly one of -o and --printer with a non-empty value, and --force only with -o: "-o
    // out.pdf --force" passes, "--printer lp --force" does not.
    if (file.empty() || toFile == arguments->Has("--printer") ||
        (toFile ? output : printer).empty() || (force && !toFile))
        return KRLV_EXIT_USAGE;
    // The first medium is the default; each --size must be valid, and the last one wins.
    QSizeF size = LABEL_MEDIA.front();
    for (const std::string &text : arguments->Values("--size")) {
        const auto given = LabelSize(text);
        if (!given)
            return KRLV_EXIT_USAGE;
        size = *given;
    }
    std::vector<int> records;
    for (const std::string &text : arguments->Values("--record")) {
        const auto number = WholeNumber(text);
        if (!number || *number < 1)
            return KRLV_EXIT_USAGE;
        // Record numbers are given from 1 and kept from 0: "--record 3" selects index 2.
        records.push_back(*number - 1);
    }
    std::error_code error;
    // symlink_status counts a dangling symlink as existing; the error code keeps the check from
    // throwing. Checking before loading reports an existing output early.
    if (toFile && !force && std::filesystem::exists(std::filesystem::symlink_status(output, error)))
        return OutputAlreadyExists(output);

    const LoadedFile loaded = LoadRecordFile(file);
    if (!loaded.failure.empty()) {
        std::cerr << loaded.failure;
        return KRLV_EXIT_FAILURE;
    }
    const ReelRecordTable &table = loaded.table;
    for (const int record : records) {
        if (record >= table.m_count)
            return KRLV_EXIT_USAGE;
    }
    // Without --record every record is labelled, in file order.
    if (records.empty())
        for (int record = 0; record < table.m_count; ++record)
            records.push_back(record);

    // Labels need fonts but never a window: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps argc by reference and reads argv, so both must outlive it; the name is
    // a writable array because argv holds char pointers.
    int argc = 1;
    char name[] = "krlv";
    char *argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    QByteArray pdf;
    LabelsLeftOut leftOut;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(size, QPageSize::Millimeter));
        // With no margins the label fills the whole page of the chosen size.
        writer.setPageMargins(QMarginsF());
        writer.setTitle(QString::fromStdString(file));
        std::vector<LabelRequest> labels;
        for (const int record : records)
            labels.push_back(
                {record, PartNumberInName(AnsiToQString(table.m_name[record]).toStdString())});
        leftOut = PaintReelLabels(writer, RecordEstimates(table), labels, QDate::currentDate());
    }
    // Messages number records from 1, as --record does.
    for (const int record : leftOut.describingNoReel)
        std::cerr << "krlv: "
                  << Tr("record %1 describes no reel and gets no label",
                        {std::to_string(record + 1)})
                  << '\n';
    for (const int record : leftOut.withNameTooLong)
        std::cerr << "krlv: "
                  << Tr("record %1 (%2): the part number is too long for the label's code, so "
                        "it gets no label",
                        {std::to_string(record + 1), LabelName(table, record).toStdString()})
                  << '\n';
    const std::size_t unlabelled = leftOut.describingNoReel.size() + leftOut.withNameTooLong.size();
    // An empty record file leaves records empty, and 0 equals 0, so it also ends here.
    if (unlabelled == records.size()) {
        std::cerr << "krlv: "
                  << (toFile ? Tr("no record gets a label; nothing was written")
                             : Tr("no record gets a label; nothing was printed"))
                  << '\n';
        return KRLV_EXIT_FAILURE;
    }
    if (!toFile)
        return PrintLabels(pdf, printer, file, size) && unlabelled == 0 ? 0 : KRLV_EXIT_FAILURE;
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(pdf.constData());
    // Without --force a file that appears meanwhile is not replaced either.
    const auto failure = WriteFileSafely(output, {bytes, static_cast<std::size_t>(pdf.size())},
                                         force ? ExistingTarget::Replace : ExistingTarget::Keep);
    // That file is reported just as one found by the earlier check.
    if (failure && *failure == EEXIST && !force)
        return OutputAlreadyExists(output);
    if (failure) {
        std::cerr << FileErrorMessage(FileErrorCauseFromErrno(*failure), FullPath(output)) << '\n';
        return KRLV_EXIT_FAILURE;
    }
    // A written PDF still fails the command when any record was left without a label.
    return unlabelled == 0 ? 0 : KRLV_EXIT_FAILURE;
}
