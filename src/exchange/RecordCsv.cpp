/*
 * Turns a ReelRecordTable into text for spreadsheets: tab-separated count lines, the stocktake CSV
 * (one header from CountCsvHeader, then CountCsvRows for each table) and the full export of the
 * stored fields. Text cells go through Cell and numbers through ShortestNumber. Only headers begin
 * with the byte-order mark from Start, so the rows of several tables can follow one header. Cell
 * refuses nothing itself, so TextCsvCannotCarry is the check to run before an export.
 */
#include "RecordCsv.h"

#include "ChipEstimate.h"
#include "CodePage.h"
#include "Csv.h"
#include "FormulaGuard.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "NumberText.h"
#include "ReelFaultText.h"

#include <span>

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// A text cell, in the encoding and guarded against a spreadsheet taking it for a formula.
std::string Cell(const Text &text, CsvEncoding encoding)
{
    // The guard is applied after the conversion, so it sees the text as it will be written; in
    // code page 932 the bytes pass unchanged.
    return GuardedAgainstFormula(encoding == CsvEncoding::Utf8 ? AnsiToUtf8(text) : text);
}

std::string Start(CsvEncoding encoding)
{
    // Code page 932 output gets no mark at all.
    return encoding == CsvEncoding::Utf8 ? kByteOrderMark : "";
}

} // namespace

std::string CountLines(const ReelRecordTable &table, const std::optional<std::string> &file)
{
    // Built once; with file "a" every line starts "a", a tab, then the record's number.
    const std::string prefix = file ? *file + '\t' : std::string();
    std::string lines;
    for (int i = 0; i < table.m_count; ++i) {
        const ReelEstimate result = EstimateChipCount(table.m_param[i]);
        // The name is always converted to UTF-8, whatever encoding the CSV export uses; a record
        // with no reel gets its fault text, naming measurements p0 to p5, in the estimate's place.
        lines += prefix + std::to_string(i + 1) + '\t' + AnsiToUtf8(table.m_name[i]) + '\t' +
                 (result.DescribesReel() ? FormatChipEstimate(result.estimate)
                                         : ReelFaultText(result, MeasurementColumnName)) +
                 '\n';
    }
    return lines;
}

std::vector<std::string> RecordsThatDescribeNoReel(const ReelRecordTable &table)
{
    std::vector<std::string> problems;
    for (int i = 0; i < table.m_count; ++i) {
        const ReelEstimate result = EstimateChipCount(table.m_param[i]);
        if (!result.DescribesReel())
            problems.push_back(Tr("record %1", {std::to_string(i + 1)}) + ": " +
                               ReelFaultText(result, MeasurementColumnName));
    }
    return problems;
}

std::string CountCsvHeader(CsvEncoding encoding, bool withFile)
{
    // The order here must match the rows CountCsvRows builds: number, name, the three estimate
    // cells, the measurements, remark, image.
    CsvRow header = {"no", "name", "count", "length_mm", "steps",  "p0",   "p1",
                     "p2", "p3",   "p4",    "p5",        "remark", "image"};
    if (withFile)
        header.insert(header.begin(), "file");
    return Start(encoding) + CsvLine(header);
}

std::string CountCsvRows(const ReelRecordTable &table, CsvEncoding encoding,
                         const std::optional<std::string> &file)
{
    std::string csv;
    for (int i = 0; i < table.m_count; ++i) {
        const ReelEstimate result = EstimateChipCount(table.m_param[i]);
        const ChipEstimate &estimate = result.estimate;
        // Cells 2 to 4 start empty and stay so for a record that describes no reel.
        CsvRow row = {std::to_string(i + 1), Cell(table.m_name[i], encoding), "", "", ""};
        if (result.DescribesReel()) {
            row[2] = FormatInteger(estimate.count);
            row[3] = FormatFixed(estimate.length, 0, 0);
            row[4] = FormatInteger(estimate.steps);
        }
        // The file cell goes in only after cells 2 to 4 are filled, so those indexes count from
        // the number cell; the file name is guarded but not converted.
        if (file)
            row.insert(row.begin(), GuardedAgainstFormula(*file));
        // ShortestNumber writes text that reads back to the same bits, "nan" and "inf" included.
        for (double value : table.m_param[i])
            row.push_back(ShortestNumber(value));
        row.push_back(Cell(table.m_remark[i], encoding));
        row.push_back(Cell(table.m_image[i], encoding));
        csv += CsvLine(row);
    }
    return csv;
}

std::optional<std::string> TextCsvCannotCarry(const ReelRecordTable &table, CsvEncoding encoding)
{
    // Records are checked in order, and columns in kRecordColumns order within each, so the
    // message names the first failing text.
    for (int i = 0; i < table.m_count; ++i) {
        for (const RecordColumn &column : kRecordColumns) {
            if (!column.texts)
                continue;
            const std::string field(column.key);
            const Text *text = &(table.*column.texts)[i];
            const std::string where = Tr("record %1, field %2", {std::to_string(i + 1), field});
            // A zero byte is refused in either encoding; UTF-8 also needs the conversion to give
            // back the same bytes.
            if (text->find('\0') != Text::npos)
                return where + ": " + Tr("a zero byte, which CSV cannot carry; export it as JSON");
            if (encoding == CsvEncoding::Utf8 && !Utf8GivesBackExactly(*text))
                return where + ": " +
                       Tr("bytes that UTF-8 cannot give back; export it as JSON or with "
                          "--encoding cp932");
        }
    }
    return std::nullopt;
}

std::string RecordTableToCsv(const ReelRecordTable &table, CsvEncoding encoding)
{
    // The stored fields, in the table's order.
    const auto stored = std::span(kRecordColumns).first(OffsetYColumn + 1);
    // Columns past OffsetYColumn are not written; headings are the columns' keys, the names import
    // looks each field up by.
    CsvRow header;
    for (const RecordColumn &column : stored)
        header.emplace_back(column.key);
    std::string csv = Start(encoding) + CsvLine(header);
    for (int i = 0; i < table.m_count; ++i) {
        CsvRow row;
        for (const RecordColumn &column : stored) {
            // A column holds texts, or numbers, or else is a measurement indexed into m_param by
            // its measurement number.
            if (column.texts)
                row.push_back(Cell((table.*column.texts)[i], encoding));
            else if (column.numbers)
                row.push_back(ShortestNumber((table.*column.numbers)[i]));
            else
                row.push_back(ShortestNumber(table.m_param[i][column.measurement]));
        }
        csv += CsvLine(row);
    }
    return csv;
}
