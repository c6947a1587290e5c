/*
 * Writes the records of one or more tables as a one-sheet xlsx workbook through libxlsxwriter: a
 * bold, frozen heading row, an optional file column before the record columns in kRecordColumns
 * order, one row per chosen record with its estimate, and an optional totals row. Sheet wraps the
 * worksheet and keeps the first write error, which WriteWorkbookFile puts before any error from
 * closing the book. WriteRecordWorkbook has the library write into a private folder, reads the
 * bytes back and hands them to WriteFileSafely, turning each failure into a WorkbookFailure that
 * carries an errno where one says why.
 */
#include "RecordWorkbook.h"

#include "ChipEstimate.h"
#include "CodePage.h"
#include "FileBytes.h"
#include "FileError.h"
#include "NumberFormat.h"
#include "PrivateFolder.h"
#include "RecordColumns.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>

namespace {

constexpr char kSheetName[] = "リール";
constexpr char kFileHeading[] = "file";
constexpr char kTotalsHeading[] = "合計";
// The workbook of a hundred records is a few kilobytes; anything near this is not ours.
constexpr std::size_t kMaxWorkbookBytes = std::size_t{64} << 20;

std::string Heading(const RecordColumn &column)
{
    // The count and length columns are headed by RecordColumnHeading; every other column by its
    // key, as in the CSV export.
    const bool fromEstimate =
        column.format == ColumnFormat::Count || column.format == ColumnFormat::Length;
    return fromEstimate ? RecordColumnHeading(column) : std::string(column.key);
}

// Width in characters, for people reading the sheet.
double ColumnWidth(const RecordColumn &column)
{
    // A text column with width hint 20 gets 28 characters; every other column gets 10.
    return column.format == ColumnFormat::Text ? column.widthHint * 1.4 : 10;
}

class Sheet {
public:
    // The formats are made on the book, so they live as long as the workbook; only the heading
    // format is bold, the other two set just a number format.
    Sheet(lxw_workbook *book, lxw_worksheet *sheet)
        : m_sheet(sheet), m_heading(workbook_add_format(book)),
          m_twoDecimals(workbook_add_format(book)), m_whole(workbook_add_format(book))
    {
        format_set_bold(m_heading);
        format_set_num_format(m_twoDecimals, "0.00");
        format_set_num_format(m_whole, "0");
    }

    void Text(lxw_row_t row, lxw_col_t column, const std::string &utf8, bool heading = false)
    {
        // An empty text writes no cell, leaving it blank.
        if (!utf8.empty())
            Check(worksheet_write_string(m_sheet, row, column, utf8.c_str(),
                                         heading ? m_heading : nullptr));
    }
    enum class Shown { AsIs, TwoDecimals, Whole };
    // Non-finite values leave the cell empty: a workbook has no NaN.
    void Number(lxw_row_t row, lxw_col_t column, double value, Shown shown = Shown::AsIs)
    {
        if (!std::isfinite(value))
            return;
        lxw_format *format = shown == Shown::TwoDecimals ? m_twoDecimals
                             : shown == Shown::Whole     ? m_whole
                                                         : nullptr;
        Check(worksheet_write_number(m_sheet, row, column, value, format));
    }
    void Width(lxw_col_t column, double width)
    {
        Check(worksheet_set_column(m_sheet, column, column, width, nullptr));
    }
    // Freezes the first row, so the headings stay in view while scrolling.
    void FreezeHeadings() { worksheet_freeze_panes(m_sheet, 1, 0); }
    lxw_error Error() const { return m_error; }

private:
    // Only the first failure is kept; later writes still run, so the error reported is the
    // earliest.
    void Check(lxw_error error)
    {
        if (error != LXW_NO_ERROR && m_error == LXW_NO_ERROR)
            m_error = error;
    }

    lxw_worksheet *m_sheet;
    lxw_format *m_heading;
    lxw_format *m_twoDecimals;
    lxw_format *m_whole;
    lxw_error m_error = LXW_NO_ERROR;
};

void WriteRecord(Sheet &sheet, lxw_row_t row, lxw_col_t first, const RecordEstimates &estimates,
                 int record)
{
    const ReelRecordTable &table = estimates.Table();
    const ReelEstimate &result = estimates[record];
    // Every column, in the order of the CSV export, then the estimate's.
    lxw_col_t column = first;
    // The column advances for every described column, even where nothing is written, so cells stay
    // under the headings WriteWorkbookFile writes in the same order.
    for (const RecordColumn &described : kRecordColumns) {
        switch (described.format) {
        case ColumnFormat::Text:
            sheet.Text(row, column, AnsiToUtf8((table.*described.texts)[record]));
            break;
        case ColumnFormat::Measurement:
            sheet.Number(row, column, table.m_param[record][described.measurement],
                         Sheet::Shown::TwoDecimals);
            break;
        case ColumnFormat::Offset:
            sheet.Number(row, column, (table.*described.numbers)[record]);
            break;
        case ColumnFormat::Count:
            // A record that describes no reel leaves its count and length cells blank.
            if (result.DescribesReel())
                sheet.Number(row, column, result.estimate.count);
            break;
        case ColumnFormat::Length:
            // Whole millimetres, rounded as every table of counts rounds them.
            if (result.DescribesReel())
                sheet.Number(row, column, RoundAsTheFormHolds(result.estimate.length, 0),
                             Sheet::Shown::Whole);
            break;
        }
        ++column;
    }
}

lxw_col_t ColumnOf(RecordColumnIndex index, lxw_col_t first)
{
    // Relies on a column's index in kRecordColumns being its place after `first`, as WriteRecord
    // lays them out.
    return first + static_cast<lxw_col_t>(index);
}

// The library's failures of its files and their zip, where the errno it leaves says why.
bool IsFileFailure(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return true;
    default:
        return false;
    }
}

// The workbook, written to `file` with the library's own temporary files in `folder`;
// `systemError` is the errno the library left when closing the workbook failed.
lxw_error WriteWorkbookFile(const std::string &file, const std::string &folder,
                            const std::vector<WorkbookRecords> &parts, WorkbookLayout layout,
                            int &systemError)
{
    lxw_workbook_options options = {};
    // The library takes a non-const pointer; the string behind it outlives the book, which is
    // closed before this function returns.
    options.tmpdir = const_cast<char *>(folder.c_str());
    lxw_workbook *book = workbook_new_opt(file.c_str(), &options);
    // Without a book nothing was created; this is reported as the library's memory failure.
    if (!book)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    lxw_worksheet *worksheet = workbook_add_worksheet(book, kSheetName);
    Sheet sheet(book, worksheet);
    // With a file column, the record columns move one to the right and start at column 1.
    const lxw_col_t first = layout.fileColumn ? 1 : 0;
    if (layout.fileColumn) {
        sheet.Text(0, 0, kFileHeading, true);
        sheet.Width(0, 24);
    }
    lxw_col_t column = first;
    for (const RecordColumn &described : kRecordColumns) {
        sheet.Text(0, column, Heading(described), true);
        sheet.Width(column, ColumnWidth(described));
        ++column;
    }
    sheet.FreezeHeadings();

    // Row 0 holds the headings; records start at row 1 and follow the parts in order.
    lxw_row_t row = 1;
    RecordTotals totals;
    for (const WorkbookRecords &part : parts) {
        for (const int record : part.records) {
            if (layout.fileColumn)
                sheet.Text(row, 0, part.file);
            WriteRecord(sheet, row, first, *part.estimates, record);
            ++row;
        }
        // Totals are summed part by part, over just the records written.
        totals += TotalOf(*part.estimates, part.records);
    }
    if (layout.totalsRow) {
        // The totals heading goes in column 0, which is the file column when there is one, else
        // the first record column; only chips and length are totalled.
        sheet.Text(row, 0, kTotalsHeading, true);
        sheet.Number(row, ColumnOf(CountColumn, first), double(totals.chips));
        sheet.Number(row, ColumnOf(LengthColumn, first), double(totals.lengthMm),
                     Sheet::Shown::Whole);
    }
    const lxw_error written = sheet.Error();
    // Cleared first, so what errno holds after closing came from workbook_close, or is 0.
    errno = 0;
    const lxw_error closed = workbook_close(book);
    systemError = errno;
    // The book is closed even after a write error, and that write error is reported before any
    // error from closing.
    return written != LXW_NO_ERROR ? written : closed;
}

WorkbookFailure SystemFailure(int error, const std::string &fullPath)
{
    return {error, FileErrorMessage(FileErrorCauseFromErrno(error), fullPath)};
}

} // namespace

WorkbookRecords AllRecords(const RecordEstimates &estimates, std::string file)
{
    // Every record the table holds, in the order RecordNumbers gives.
    return {&estimates, estimates.Table().RecordNumbers(), std::move(file)};
}

// libxlsxwriter opens its file itself, so it writes into a folder of our own beside the target;
// the finished bytes then take the target's place as a record file does.
std::optional<WorkbookFailure> WriteRecordWorkbook(const std::string &path,
                                                   const std::string &fullPath,
                                                   const std::vector<WorkbookRecords> &parts,
                                                   WorkbookLayout layout, ExistingTarget existing)
{
    const PrivateFolder folder(path);
    // A folder that cannot be made is reported by its errno.
    if (!folder.Made())
        return SystemFailure(folder.Error(), fullPath);
    const std::string file = folder.Path() + "/workbook.xlsx";
    int systemError = 0;
    if (const lxw_error error = WriteWorkbookFile(file, folder.Path(), parts, layout, systemError);
        error != LXW_NO_ERROR) {
        // A full disk, above all, is told as a record file's is.
        if (IsFileFailure(error) && FileErrorCauseFromErrno(systemError) != FileErrorCause::Generic)
            return SystemFailure(systemError, fullPath);
        return WorkbookFailure{0, FileErrorMessage(FileErrorCause::Generic, fullPath) + " (" +
                                      lxw_strerror(error) + ")"};
    }
    std::vector<std::uint8_t> bytes;
    // Read back with a cap of 64 << 20 bytes; a failure is told by its cause, with no errno.
    if (const auto failure = ReadFileBytes(file, kMaxWorkbookBytes, bytes))
        return WorkbookFailure{0, FileErrorMessage(failure->cause, fullPath)};
    // WriteFileSafely puts the bytes at `path`, given `existing`, and returns an errno on failure.
    if (const auto error = WriteFileSafely(path, bytes, existing))
        return SystemFailure(*error, fullPath);
    return std::nullopt;
}
