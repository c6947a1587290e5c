/*
 * Prints the stocktake sheet. LayOut measures everything once on the target device: column widths,
 * each cell's wrapped lines, row heights and the rows on each page. It stores the result in a
 * SheetLayout that the painting functions then read without measuring again. Columns and RowTexts
 * must produce cells in the same column order, because each cell is found by its column position.
 * PrintStocktakeSheet drops record numbers outside the document, paints the requested pages, and
 * adds the totals under the last row of the final page.
 */
#include "StocktakeSheet.h"

#include "AnsiText.h"
#include "ChipEstimate.h"
#include "HeadingPieces.h"
#include "NameAndRemarkWidths.h"
#include "RecordColumns.h"
#include "RecordTotals.h"
#include "ReelFaultMessage.h"
#include "ResourceStrings.h"
#include "ResourceText.h"
#include "SheetText.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

// What a column holds: a text of one line, the wrapped name or remark, a box written in by hand
// (the count found on the shelf, the counter's initials), or the reel's picture.
enum class CellKind { Plain, Name, Remark, ShelfCount, Initials, Picture };

// The width includes a gap on each side of the text and stays 0 until ChooseWidths sets it.
struct SheetColumn {
    QString heading;
    Qt::Alignment alignment;
    CellKind kind;
    int width = 0;
};

// Names are wrapped without a line limit; this value only sets how wide ChooseWidths tries to make
// the name column.
constexpr int kNameLines = 2; // the most a name should take; more only where the page is too narrow
// A remark longer than this has its last line cut with "…".
constexpr int kRemarkLines = 3;
constexpr double kCountEntryMm = 18; // room to write a count by hand
constexpr double kInitialsMm = 10;
// A number wider than this many digits is nonsense in a file, and is cut rather than let take
// the page.
constexpr int kWidestNumberDigits = 12;

// The order is: "No.", then the shown record columns, with the shelf count and checked boxes
// placed directly after the count column, then the picture last. For example, the shown columns
// Name, Count, Remark become No., Name, Count, shelf count, checked, Remark.
std::vector<SheetColumn> Columns(bool withPictures)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    std::vector<SheetColumn> columns = {{QStringLiteral("No."), right, CellKind::Plain}};
    for (const RecordColumnIndex index : kShownRecordColumns) {
        const RecordColumn &column = kRecordColumns[index];
        const QString heading = QString::fromStdString(RecordColumnHeading(column));
        if (index == NameColumn)
            columns.push_back({heading, left, CellKind::Name});
        else if (index == RemarkColumn)
            columns.push_back({heading, left, CellKind::Remark});
        else
            columns.push_back({heading, right, CellKind::Plain});
        if (index == CountColumn) {
            columns.push_back({ResourceText(IDS_COLUMN_SHELF_COUNT), right, CellKind::ShelfCount});
            columns.push_back(
                {ResourceText(IDS_COLUMN_CHECKED), Qt::AlignCenter, CellKind::Initials});
        }
    }
    if (withPictures)
        columns.push_back({ResourceText(IDS_COLUMN_PICTURE), Qt::AlignCenter, CellKind::Picture});
    return columns;
}

// A line break in a name or remark would be taken for the row's end.
QString OnOneLine(const Text &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n]"));
    return AnsiToQString(text).replace(lineBreak, QStringLiteral(" "));
}

// The texts of a record's cells, one for each column; empty for the columns written in by hand
// and the picture.
QStringList RowTexts(const RecordEstimates &estimates, int record)
{
    const ReelRecordTable &table = estimates.Table();
    const ReelEstimate &result = estimates[record];
    // Numbered from 1 to match the "No." column.
    QStringList cells = {QString::number(record + 1)};
    for (const RecordColumnIndex index : kShownRecordColumns) {
        const RecordColumn &column = kRecordColumns[index];
        // Count and length come from the estimate; when it describes no reel, NoCountText is shown
        // in their place.
        const bool fromEstimate =
            column.format == ColumnFormat::Count || column.format == ColumnFormat::Length;
        cells << (fromEstimate && !result.DescribesReel()
                      ? NoCountText()
                      : OnOneLine(RecordColumnText(column, table, record, result)));
        if (index == CountColumn)
            cells << QString() << QString();
    }
    // The picture cell is always added; without a picture column it sits past the last column, and
    // no loop over the columns reaches it.
    cells << QString();
    return cells;
}

// The sheet laid out on one device: columns with their widths, rows with their heights and
// lines, and which rows each page holds.
struct SheetLayout {
    std::vector<SheetColumn> columns;
    int line = 0;
    int gap = 0;
    int pictureHeight = 0;
    std::vector<QStringList> headingLines; // per column
    int headingLineCount = 1;
    int top = 0; // where the first row of a page begins
    std::vector<int> records;
    std::vector<std::vector<QStringList>> cells; // per row, per column, its lines
    std::vector<int> rowHeights;
    std::vector<std::pair<int, int>> pages; // rows [first, end) of each page
};

int Millimetres(double mm, const QPaintDevice &device)
{
    // Truncated: 18 mm at 600 dpi gives 18 × 600 / 25.4 ≈ 425.2, which becomes 425.
    return static_cast<int>(mm * device.logicalDpiX() / 25.4);
}

// The most lines any of the texts of `column` takes in `width`.
int MostLines(const std::vector<QStringList> &texts, int column, const QFont &font,
              QPaintDevice &device, int width)
{
    int most = 1;
    for (const QStringList &row : texts)
        most = std::max(most, int(WrappedLines(row[column], font, &device, width).size()));
    return most;
}

void ChooseWidths(SheetLayout &layout, const std::vector<QStringList> &texts, const QFont &font,
                  QPaintDevice &device, int pageWidth)
{
    const QFontMetricsF metrics(font, &device);
    // A gap on each side of every cell.
    const int pad = 2 * layout.gap;
    const qreal widestNumber = metrics.horizontalAdvance(QString(kWidestNumberDigits, u'0'));
    int fixed = 0;
    ColumnNeed name{0, 0};
    ColumnNeed remark{0, 0};
    for (std::size_t c = 0; c < layout.columns.size(); ++c) {
        SheetColumn &column = layout.columns[c];
        qreal headingWidth = 0;
        // Headings break only between pieces, so the widest piece is the least width a heading
        // needs.
        for (const QString &piece : HeadingPieces(column.heading))
            headingWidth = std::max(headingWidth, metrics.horizontalAdvance(piece));
        qreal content = 0;
        for (const QStringList &row : texts)
            content = std::max(content, metrics.horizontalAdvance(row[int(c)]));
        switch (column.kind) {
        case CellKind::Plain:
            // Long values are capped at the width of twelve zeros and elided later. For example, a
            // heading of 40, content of 25 and pad of 10 give 50.
            column.width =
                int(std::ceil(std::max(headingWidth, std::min(content, widestNumber)))) + pad;
            break;
        case CellKind::ShelfCount:
        case CellKind::Initials:
            column.width = std::max(int(std::ceil(headingWidth)),
                                    Millimetres(column.kind == CellKind::Initials ? kInitialsMm
                                                                                  : kCountEntryMm,
                                                device)) +
                           pad;
            break;
        case CellKind::Picture:
            // A 4:3 box around the picture height: 150 tall gives 200, plus the pad.
            column.width = layout.pictureHeight * 4 / 3 + pad;
            break;
        case CellKind::Name:
        case CellKind::Remark: {
            (column.kind == CellKind::Name ? name : remark) = {content + pad,
                                                               int(std::ceil(headingWidth)) + pad};
            continue;
        }
        }
        fixed += column.width;
    }
    // Names and remarks share what is left.
    const int left = std::max(0, pageWidth - fixed);
    const auto nameColumn =
        std::find_if(layout.columns.begin(), layout.columns.end(),
                     [](const SheetColumn &c) { return c.kind == CellKind::Name; });
    const int nameIndex = int(nameColumn - layout.columns.begin());
    const int nameWidth = NameColumnWidth(
        left, name, remark,
        [&](int width) {
            // A width is accepted when every name fits in kNameLines lines at that width less the
            // pad.
            return MostLines(texts, nameIndex, font, device, width - pad) <= kNameLines;
        },
        Overflow::Never);
    // The remark takes what the name leaves, but never less than its own least need, so the row
    // can run past the page width.
    const int remarkWidth = std::max(left - nameWidth, remark.least);
    for (SheetColumn &column : layout.columns) {
        if (column.kind == CellKind::Name)
            column.width = nameWidth;
        else if (column.kind == CellKind::Remark)
            column.width = remarkWidth;
    }
}

SheetLayout LayOut(QPaintDevice &device, const QFont &font, const RecordEstimates &estimates,
                   const std::vector<int> &records, bool withPictures, QRect page)
{
    SheetLayout layout;
    const QFontMetricsF metrics(font, &device);
    // The line height sets every other measure. For example, a line of 50 gives a gap of 16 and,
    // with pictures, a picture height of 150.
    layout.line = int(std::ceil(metrics.height()));
    layout.gap = layout.line / 3;
    layout.pictureHeight = withPictures ? layout.line * 3 : 0;
    layout.columns = Columns(withPictures);
    layout.records = records;
    std::vector<QStringList> texts;
    for (const int record : records)
        texts.push_back(RowTexts(estimates, record));
    ChooseWidths(layout, texts, font, device, page.width());

    for (const SheetColumn &column : layout.columns) {
        layout.headingLines.push_back(
            HeadingLines(column.heading, metrics, column.width - 2 * layout.gap));
        layout.headingLineCount =
            std::max(layout.headingLineCount, int(layout.headingLines.back().size()));
    }
    // Two and a half lines hold the file and date line and the order line, then the heading lines,
    // then half a line down to the first row. With a line of 50 and two heading lines: 125 + 100 +
    // 25 = 250.
    layout.top = layout.line * 5 / 2 + layout.headingLineCount * layout.line + layout.line / 2;

    // Two lines at least, so that a count can be written in the box by hand.
    const int leastRow = std::max(layout.line * 2, layout.pictureHeight + layout.line / 2);
    for (const QStringList &row : texts) {
        std::vector<QStringList> lines;
        int most = 1;
        for (std::size_t c = 0; c < layout.columns.size(); ++c) {
            const SheetColumn &column = layout.columns[c];
            const int width = column.width - 2 * layout.gap;
            // Names take as many lines as they need, remarks at most kRemarkLines, and every other
            // cell is one line elided to the width.
            if (column.kind == CellKind::Name)
                lines.push_back(WrappedLines(row[int(c)], font, &device, width));
            else if (column.kind == CellKind::Remark)
                lines.push_back(WrappedLines(row[int(c)], font, &device, width, kRemarkLines));
            else
                lines.push_back(
                    {QFontMetrics(font, &device).elidedText(row[int(c)], Qt::ElideRight, width)});
            most = std::max(most, int(lines.back().size()));
        }
        layout.cells.push_back(std::move(lines));
        // Half a line of space is added around each row's text.
        layout.rowHeights.push_back(std::max(leastRow, most * layout.line + layout.line / 2));
    }

    // Rows fill each page; the totals need room for three lines under the last one.
    const int bottom = page.height();
    const int totalsHeight = layout.line * 3;
    int first = 0;
    int y = layout.top;
    for (int row = 0; row < int(layout.rowHeights.size()); ++row) {
        // A row that would cross the bottom starts a new page, but only if the current page
        // already holds a row, so a row taller than the page still gets a page of its own.
        if (y + layout.rowHeights[row] > bottom && row > first) {
            layout.pages.emplace_back(first, row);
            first = row;
            y = layout.top;
        }
        y += layout.rowHeights[row];
    }
    layout.pages.emplace_back(first, int(layout.rowHeights.size()));
    // If the totals do not fit under the last row, an empty page is added for them. With no
    // records at all, the single page stays empty and holds the totals.
    if (y + totalsHeight > bottom && layout.pages.back().second > layout.pages.back().first)
        layout.pages.emplace_back(int(layout.rowHeights.size()), int(layout.rowHeights.size()));
    return layout;
}

QString TotalsText(const RecordTotals &totals)
{
    // Digits only, as the counts are written.
    return ResourceText(IDS_SHEET_TOTALS).arg(totals.reels).arg(QString::number(totals.chips));
}

void PaintPageHeading(QPainter &painter, const SheetLayout &layout, const SheetHeading &heading,
                      const QString &order, int number, int pages, int width)
{
    const int line = layout.line;
    const QString where =
        heading.path.isEmpty() ? heading.fileName : heading.fileName + "  " + heading.path;
    const QString when = heading.printed.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const QString right = when + "    " + QStringLiteral("%1 / %2").arg(number).arg(pages);
    const int rightWidth = painter.fontMetrics().horizontalAdvance(right);
    // The left text gets the width left over after the date and page number plus one line's space,
    // and is cut in the middle so both ends of the path stay visible.
    painter.drawText(
        QRect(0, 0, width - rightWidth - line, line), Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(where, Qt::ElideMiddle, width - rightWidth - line));
    painter.drawText(QRect(0, 0, width, line), Qt::AlignRight | Qt::AlignVCenter, right);
    if (!order.isEmpty())
        painter.drawText(QRect(0, line, width, line), Qt::AlignLeft | Qt::AlignVCenter, order);

    int x = 0;
    const int headingTop = line * 5 / 2;
    for (std::size_t c = 0; c < layout.columns.size(); ++c) {
        const SheetColumn &column = layout.columns[c];
        const QStringList &lines = layout.headingLines[c];
        // Headings stand on the rule: a shorter one starts lower.
        int y = headingTop + (layout.headingLineCount - int(lines.size())) * line;
        for (const QString &text : lines) {
            painter.drawText(QRect(x + layout.gap, y, column.width - 2 * layout.gap, line),
                             (column.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                             text);
            y += line;
        }
        x += column.width;
    }
    // A quarter line above the first row, under the last heading line.
    painter.drawLine(0, layout.top - line / 4, width, layout.top - line / 4);
}

void PaintRow(QPainter &painter, const SheetLayout &layout, const CKorlavoDoc &document, int row,
              int y, const SheetPicture &pictures)
{
    const int height = layout.rowHeights[row];
    const int line = layout.line;
    int x = 0;
    for (std::size_t c = 0; c < layout.columns.size(); ++c) {
        const SheetColumn &column = layout.columns[c];
        const QRect cell(x + layout.gap, y, column.width - 2 * layout.gap, height);
        const QStringList &lines = layout.cells[row][c];
        if (column.kind == CellKind::ShelfCount || column.kind == CellKind::Initials) {
            // The hand-written box sits half a gap in from each side of the column and a quarter
            // line in from the row's top and bottom.
            painter.drawRect(QRect(x + layout.gap / 2, y + line / 4, column.width - layout.gap,
                                   height - line / 2));
        } else if (column.kind == CellKind::Picture) {
            const int record = layout.records[row];
            // This needs both a picture source and an image on the record; a null thumbnail, which
            // Source returns while a thumbnail is still being made, leaves the cell empty.
            if (pictures && !document.Records().m_image[record].empty()) {
                const QImage thumbnail = pictures(document.PictureFile(record));
                if (!thumbnail.isNull()) {
                    // Scaled to fit the cell width and the picture height while keeping its
                    // proportions, then centred in the cell.
                    const QSize size = thumbnail.size().scaled(
                        QSize(cell.width(), layout.pictureHeight), Qt::KeepAspectRatio);
                    painter.drawImage(QRect(QPoint(cell.center().x() - size.width() / 2,
                                                   cell.center().y() - size.height() / 2),
                                            size),
                                      thumbnail);
                }
            }
        } else {
            // The cell's lines are centred vertically in the row, which may be taller because of
            // other cells or the least height.
            int lineY = y + (height - int(lines.size()) * line) / 2;
            for (const QString &text : lines) {
                painter.drawText(QRect(cell.left(), lineY, cell.width(), line),
                                 (column.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                                 text);
                lineY += line;
            }
        }
        x += column.width;
    }
}

} // namespace

SheetOrder RecordOrder(const CKorlavoDoc &document)
{
    // Document order with no description, so no order line is printed.
    return {document.Records().RecordNumbers(), {}};
}

QStringList SheetPicturePaths(const CKorlavoDoc &document)
{
    QStringList paths;
    for (int row = 0; row < document.Records().m_count; ++row) {
        if (!document.Records().m_image[row].empty())
            paths << document.PictureFile(row);
    }
    // Records that share a picture contribute its path once; removeDuplicates keeps the first
    // occurrence.
    paths.removeDuplicates();
    return paths;
}

void PrintStocktakeSheet(QPagedPaintDevice &device, const CKorlavoDoc &document,
                         const SheetHeading &heading, const SheetOrder &order,
                         const SheetPicture &pictures, SheetPageRange range)
{
    std::vector<int> records;
    for (const int record : order.records) {
        // Record numbers outside the document are skipped, so an order that no longer matches the
        // document still prints.
        if (record >= 0 && record < document.Records().m_count)
            records.push_back(record);
    }
    QPainter painter(&device);
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    const QRect page = painter.viewport();
    const SheetLayout layout =
        LayOut(device, font, document.Estimates(), records, static_cast<bool>(pictures), page);
    QPen rule = painter.pen();
    // A rule of about 1/200 inch, never thinner than 1: at 600 dpi it is 3.
    rule.setWidth(std::max(1, device.logicalDpiX() / 200));
    painter.setPen(rule);

    const int pages = int(layout.pages.size());
    // The range is clamped to the pages laid out; if first is past last, nothing is painted.
    const int first = std::max(1, range.first);
    const int last = std::min(pages, range.last);
    const QString orderText = order.description.isEmpty()
                                  ? QString()
                                  : ResourceText(IDS_SHEET_ORDER).arg(order.description);
    for (int number = first; number <= last; ++number) {
        // The painter opens the first page itself; each later page needs newPage first.
        if (number > first)
            device.newPage();
        PaintPageHeading(painter, layout, heading, orderText, number, pages, page.width());
        const auto [begin, end] = layout.pages[number - 1];
        int y = layout.top;
        for (int row = begin; row < end; ++row) {
            PaintRow(painter, layout, document, row, y, pictures);
            y += layout.rowHeights[row];
            painter.drawLine(0, y, page.width(), y);
        }
        // Totals print only on the sheet's final page, so a range that stops earlier has none;
        // they cover all printed records, not just those in the range.
        if (number == pages) {
            const RecordTotals totals = TotalOf(document.Estimates(), records);
            const int line = layout.line;
            painter.drawText(QRect(0, y + line / 2, page.width(), line),
                             Qt::AlignLeft | Qt::AlignVCenter, TotalsText(totals));
            if (totals.recordsWithoutReel > 0)
                painter.drawText(QRect(0, y + line * 3 / 2, page.width(), line),
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 ResourceText(IDS_SHEET_NO_REEL).arg(totals.recordsWithoutReel));
        }
    }
}
