/*
 * Reads and writes the part settings table as CSV. ReadRows splits the text into cells and line
 * numbers. ReadPartSettings maps the header names onto PART_SETTINGS_COLUMNS and turns each row
 * into a PartSetting through SettingOfCells, which ends with ColumnNotHeld. It stops at the first
 * failure, giving its line, problem and column. WritePartSettings writes the table back, and
 * FindPartSetting and StorePartSetting work by exact part number.
 */
#include "PartSettings.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::size_t kColumnCount = PART_SETTINGS_COLUMNS.size();

struct CsvRow {
    // Counted from 1 over physical lines, so a line break inside a quoted cell raises the numbers
    // of later rows.
    int line; // where the row begins
    std::vector<std::string> cells;
};

PartSettingsFailure Failure(int line, PartSettingsProblem problem, std::string_view column = {})
{
    return {line, problem, std::string(column)};
}

std::string_view Trimmed(std::string_view cell)
{
    while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t'))
        cell.remove_prefix(1);
    while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t'))
        cell.remove_suffix(1);
    return cell;
}

bool EndsCell(char c)
{
    return c == ',' || c == '\r' || c == '\n';
}

// Spreadsheets' CSV (RFC 4180): quoted cells may hold commas, doubled quotes and line breaks.
// Blank lines are skipped.
std::variant<std::vector<CsvRow>, PartSettingsFailure> ReadRows(std::string_view text)
{
    std::vector<CsvRow> rows;
    int line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        CsvRow row{line, {}};
        for (bool more = true; more;) {
            std::string cell;
            if (at < text.size() && text[at] == '"') {
                for (++at;; ++at) {
                    if (at == text.size())
                        return Failure(row.line, PartSettingsProblem::BadQuotes);
                    // A quote ends the cell unless another quote follows it; such a pair is one
                    // literal quote, and the first of the two is skipped before the second is
                    // appended.
                    if (text[at] == '"' && (at + 1 == text.size() || text[at + 1] != '"'))
                        break;
                    if (text[at] == '"')
                        ++at;
                    else if (text[at] == '\n')
                        ++line;
                    cell += text[at];
                }
                // Steps past the closing quote; only a comma, a line break or the end may follow
                // it, so "ab"c is BadQuotes.
                ++at;
                if (at < text.size() && !EndsCell(text[at]))
                    return Failure(line, PartSettingsProblem::BadQuotes);
            } else {
                for (; at < text.size() && !EndsCell(text[at]); ++at) {
                    // A quote inside an unquoted cell is rejected rather than kept literally.
                    if (text[at] == '"')
                        return Failure(line, PartSettingsProblem::BadQuotes);
                    cell += text[at];
                }
            }
            row.cells.push_back(std::move(cell));
            more = at < text.size() && text[at] == ',';
            if (at < text.size()) {
                // CRLF counts as one line end; a lone CR or LF also ends the row, and the line
                // counter advances only at a row end.
                at += text.substr(at, 2) == "\r\n" ? 2 : 1;
                line += more ? 0 : 1;
            }
        }
        // A row of one blank cell is a blank line and is dropped; a line of only commas is kept as
        // a row of empty cells.
        if (row.cells.size() > 1 || !Trimmed(row.cells.front()).empty())
            rows.push_back(std::move(row));
    }
    return rows;
}

template <typename Number> std::optional<Number> ReadNumber(std::string_view cell)
{
    Number value{};
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // Empty cells are refused explicitly. from_chars takes no "+" or blanks and refuses an int out
    // of range, but a double cell may read "inf" or "nan", which ColumnNotHeld then rejects.
    if (cell.empty() || error != std::errc() || end != cell.data() + cell.size())
        return std::nullopt;
    return value;
}

bool IsIsoDate(std::string_view text)
{
    // Exactly ten characters with dashes at 4 and 7. A year written with a minus reads but fails
    // the >= 0 check, and ok() refuses impossible days such as the 30th of February.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    const auto year = ReadNumber<int>(text.substr(0, 4));
    const auto month = ReadNumber<unsigned>(text.substr(5, 2));
    const auto day = ReadNumber<unsigned>(text.substr(8, 2));
    return year && month && day && *year >= 0 &&
           std::chrono::year_month_day(std::chrono::year(*year), std::chrono::month(*month),
                                       std::chrono::day(*day))
               .ok();
}

std::string NumberText(double value)
{
    char buffer[32];
    // to_chars without a format writes the shortest text that reads back as the same double, so a
    // written value reads back unchanged.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string Cell(std::string_view text)
{
    // A cell holding a comma, quote or line break is quoted with its quotes doubled, which is the
    // form ReadRows reads back.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

// A setting from its row's cells, in the order of PART_SETTINGS_COLUMNS; the column that does
// not read where one does not.
std::variant<PartSetting, std::string_view>
SettingOfCells(const std::array<std::string_view, kColumnCount> &cells)
{
    PartSetting setting;
    // cells follow PART_SETTINGS_COLUMNS order: part number, the four sizes at 1 to 4, full
    // quantity at 5, then source and updated.
    setting.partNumber = cells[0];
    double *const sizes[] = {&setting.flangeMm, &setting.thicknessMm, &setting.pitchMm,
                             &setting.remainingRatio};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const auto value = ReadNumber<double>(cells[i + 1]);
        if (!value)
            return PART_SETTINGS_COLUMNS[i + 1];
        *sizes[i] = *value;
    }
    // An empty full quantity cell leaves fullQuantity absent; any other text must read as a whole
    // number.
    if (!cells[5].empty()) {
        setting.fullQuantity = ReadNumber<int>(cells[5]);
        if (!setting.fullQuantity)
            return PART_SETTINGS_COLUMNS[5];
    }
    setting.source = cells[6];
    setting.updated = cells[7];
    // Cells that read as numbers must still meet the ranges, so 0 for a size or 1.5 for the ratio
    // fails here.
    if (const auto column = ColumnNotHeld(setting))
        return *column;
    return setting;
}

} // namespace

std::optional<std::string_view> ColumnNotHeld(const PartSetting &setting)
{
    const std::string &part = setting.partNumber;
    // Refused when empty, when it has blanks at either end or when it holds control characters;
    // bytes from 0x80 up pass.
    if (part.empty() || Trimmed(part).size() != part.size() ||
        std::any_of(part.begin(), part.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }))
        return PART_SETTINGS_COLUMNS[0];
    const double sizes[] = {setting.flangeMm, setting.thicknessMm, setting.pitchMm};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        if (!(std::isfinite(sizes[i]) && sizes[i] > 0))
            return PART_SETTINGS_COLUMNS[i + 1];
    }
    // NaN fails both comparisons and is refused here too.
    if (!(setting.remainingRatio >= 0 && setting.remainingRatio <= 1))
        return PART_SETTINGS_COLUMNS[4];
    // An absent full quantity is allowed, but a present one must be above zero.
    if (setting.fullQuantity && *setting.fullQuantity <= 0)
        return PART_SETTINGS_COLUMNS[5];
    if (std::find(PART_SETTING_SOURCES.begin(), PART_SETTING_SOURCES.end(), setting.source) ==
        PART_SETTING_SOURCES.end())
        return PART_SETTINGS_COLUMNS[6];
    if (!IsIsoDate(setting.updated))
        return PART_SETTINGS_COLUMNS[7];
    return std::nullopt;
}

PartSettingsRead ReadPartSettings(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Dropped so that the mark does not become part of the first header name.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    auto read = ReadRows(text);
    if (auto *failure = std::get_if<PartSettingsFailure>(&read))
        return std::move(*failure);
    const auto &rows = std::get<std::vector<CsvRow>>(read);
    std::vector<PartSetting> settings;
    // Text that is empty or holds only blank lines gives no settings rather than a missing-column
    // failure.
    if (rows.empty())
        return settings;
    // Where each of the file's columns stands in the header.
    std::array<std::size_t, kColumnCount> place;
    place.fill(SIZE_MAX);
    const CsvRow &header = rows.front();
    for (std::size_t i = 0; i < header.cells.size(); ++i) {
        const std::string_view name = Trimmed(header.cells[i]);
        const auto column =
            std::find(PART_SETTINGS_COLUMNS.begin(), PART_SETTINGS_COLUMNS.end(), name);
        // Names are matched exactly after trimming, case included. Any unknown or repeated name
        // fails, so a header that passes holds exactly kColumnCount cells.
        if (column == PART_SETTINGS_COLUMNS.end())
            return Failure(header.line, PartSettingsProblem::UnknownColumn, name);
        std::size_t &at = place[static_cast<std::size_t>(column - PART_SETTINGS_COLUMNS.begin())];
        if (at != SIZE_MAX)
            return Failure(header.line, PartSettingsProblem::ColumnTwice, name);
        at = i;
    }
    for (std::size_t c = 0; c < kColumnCount; ++c) {
        if (place[c] == SIZE_MAX)
            return Failure(header.line, PartSettingsProblem::MissingColumn,
                           PART_SETTINGS_COLUMNS[c]);
    }
    for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
        if (row->cells.size() != kColumnCount)
            return Failure(row->line, PartSettingsProblem::WrongCellCount);
        std::array<std::string_view, kColumnCount> cells;
        for (std::size_t c = 0; c < kColumnCount; ++c)
            cells[c] = Trimmed(row->cells[place[c]]);
        auto setting = SettingOfCells(cells);
        if (const auto *column = std::get_if<std::string_view>(&setting))
            return Failure(row->line, PartSettingsProblem::BadValue, *column);
        auto &read = std::get<PartSetting>(setting);
        // A part number already read fails the read; the comparison is exact, so numbers differing
        // only in case are two parts.
        if (FindPartSetting(settings, read.partNumber))
            return Failure(row->line, PartSettingsProblem::PartNumberTwice,
                           PART_SETTINGS_COLUMNS[0]);
        settings.push_back(std::move(read));
    }
    return settings;
}

std::string WritePartSettings(const std::vector<PartSetting> &settings)
{
    std::string text;
    for (const std::string_view column : PART_SETTINGS_COLUMNS)
        text += std::string(text.empty() ? "" : ",") + std::string(column);
    text += "\r\n";
    for (const PartSetting &s : settings) {
        // An absent full quantity is written as an empty cell, which SettingOfCells reads back as
        // absent, and each row ends in CRLF.
        text += Cell(s.partNumber) + ',' + NumberText(s.flangeMm) + ',' +
                NumberText(s.thicknessMm) + ',' + NumberText(s.pitchMm) + ',' +
                NumberText(s.remainingRatio) + ',' +
                (s.fullQuantity ? std::to_string(*s.fullQuantity) : std::string()) + ',' +
                Cell(s.source) + ',' + Cell(s.updated) + "\r\n";
    }
    return text;
}

const PartSetting *FindPartSetting(const std::vector<PartSetting> &settings,
                                   std::string_view partNumber)
{
    const auto found =
        std::find_if(settings.begin(), settings.end(),
                     [partNumber](const PartSetting &s) { return s.partNumber == partNumber; });
    // The pointer points into settings and stays valid only until the vector changes, for example
    // when StorePartSetting appends.
    return found == settings.end() ? nullptr : &*found;
}

void StorePartSetting(std::vector<PartSetting> &settings, const PartSetting &setting)
{
    const auto found =
        std::find_if(settings.begin(), settings.end(), [&setting](const PartSetting &s) {
            return s.partNumber == setting.partNumber;
        });
    // A new part number is appended, and an existing one is replaced whole in its place.
    if (found == settings.end())
        settings.push_back(setting);
    else
        *found = setting;
}
