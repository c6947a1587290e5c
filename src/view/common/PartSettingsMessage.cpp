/*
 * Turns a part settings file failure into one message. A failed read is told by the file error
 * text or a plain could-not-read text. A bad line is told by its number and its problem, and a
 * value the settings cannot hold by its column. A failed write is told by the file error text for
 * its errno.
 */
#include "PartSettingsMessage.h"

#include "PartSettingsFile.h"
#include "ResourceStrings.h"

#include <utility>

namespace {

// A problem not listed here gives an empty problem text.
constexpr std::pair<PartSettingsProblem, int> kProblems[] = {
    {PartSettingsProblem::BadQuotes, IDS_PART_PROBLEM_QUOTES},
    {PartSettingsProblem::UnknownColumn, IDS_PART_PROBLEM_UNKNOWN_COLUMN},
    {PartSettingsProblem::MissingColumn, IDS_PART_PROBLEM_MISSING_COLUMN},
    {PartSettingsProblem::ColumnTwice, IDS_PART_PROBLEM_COLUMN_TWICE},
    {PartSettingsProblem::WrongCellCount, IDS_PART_PROBLEM_CELL_COUNT},
    {PartSettingsProblem::BadValue, IDS_PART_PROBLEM_VALUE},
    {PartSettingsProblem::PartNumberTwice, IDS_PART_PROBLEM_PART_TWICE},
};

QString Text(int id)
{
    return QString::fromUtf8(ResourceString(id));
}

QString ProblemText(const PartSettingsFailure &parse)
{
    for (const auto &[problem, id] : kProblems) {
        if (problem == parse.problem)
            return QString::fromStdString(FormatResourceString(id, parse.column));
    }
    return {};
}

} // namespace

QString PartSettingsFailureMessage(const QString &path, const PartSettingsFileFailure &failure)
{
    // Text does not shorten, so the path is shortened here before QString::arg inserts it.
    const QString shownPath = QString::fromStdString(ShortenedForMessage(path.toStdString()));
    switch (failure.kind) {
    case PartSettingsFileFailure::Kind::NotRead:
        // A system error keeps the file error wording, with the path given whole; any other read
        // failure gets the plain not-read text.
        if (failure.read.kind == FileReadFailure::Kind::System)
            return QString::fromStdString(FileErrorMessage(failure.read.cause, path.toStdString()));
        return Text(IDP_PART_SETTINGS_NOT_READ).arg(shownPath);
    case PartSettingsFileFailure::Kind::NotParsed:
        // QString::arg fills "%1", "%2" and "%3" with the path, the line number and the problem.
        return Text(IDP_PART_SETTINGS_BAD_LINE)
            .arg(shownPath, QString::number(failure.parse.line), ProblemText(failure.parse));
    case PartSettingsFileFailure::Kind::SettingNotHeld:
        return QString::fromStdString(
            FormatResourceString(IDP_PART_SETTING_NOT_HELD, failure.parse.column));
    // A failed write leaves the switch and is told by its recorded errno, as is any kind not
    // handled above.
    case PartSettingsFileFailure::Kind::NotWritten:
        break;
    }
    return QString::fromStdString(
        FileErrorMessage(FileErrorCauseFromErrno(failure.error), path.toStdString()));
}
