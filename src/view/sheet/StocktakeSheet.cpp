#include "StocktakeSheet.h"

#include "AnsiText.h"
#include "ChipEstimate.h"
#include "RecordColumns.h"
#include "ReelFaultMessage.h"
#include "ResourceStrings.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

struct SheetColumn {
    QString heading;
    double share; // of the page's width
    Qt::Alignment alignment;
};

// The sheet's own No. and picture columns, and the record columns a table shows, each as wide
// as its usual values.
std::vector<SheetColumn> Columns(bool withPictures)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    constexpr int kNumberWidth = 4;
    constexpr int kPictureWidth = 8;
    std::vector<SheetColumn> columns = {{QStringLiteral("No."), double(kNumberWidth), right}};
    for (const RecordColumnIndex index : kShownRecordColumns) {
        const RecordColumn &column = kRecordColumns[index];
        columns.push_back({QString::fromStdString(RecordColumnHeading(column)),
                           double(column.widthHint),
                           column.format == ColumnFormat::Text ? left : right});
    }
    if (withPictures)
        columns.push_back({QString::fromUtf8(ResourceString(IDS_COLUMN_PICTURE)),
                           double(kPictureWidth), Qt::AlignCenter});
    double total = 0;
    for (const SheetColumn &column : columns)
        total += column.share;
    for (SheetColumn &column : columns)
        column.share /= total;
    return columns;
}

// A line break in a name or remark would print over the next row.
QString OnOneLine(const Text &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n]"));
    return AnsiToQString(text).replace(lineBreak, QStringLiteral(" "));
}

QStringList RowTexts(const ReelRecordTable &table, int row)
{
    const ReelEstimate result = EstimateChipCount(table.m_param[row]);
    QStringList cells = {QString::number(row + 1)};
    for (const RecordColumnIndex index : kShownRecordColumns) {
        const RecordColumn &column = kRecordColumns[index];
        const bool fromEstimate =
            column.format == ColumnFormat::Count || column.format == ColumnFormat::Length;
        cells << (fromEstimate && !result.DescribesReel()
                      ? NoCountText()
                      : OnOneLine(RecordColumnText(column, table, row, result)));
    }
    return cells;
}

} // namespace

QStringList SheetPicturePaths(const CKorlavoDoc &document)
{
    QStringList paths;
    for (int row = 0; row < document.m_count; ++row) {
        if (!document.m_image[row].empty())
            paths << document.PictureFile(row);
    }
    paths.removeDuplicates();
    return paths;
}

void PrintStocktakeSheet(QPagedPaintDevice &device, const CKorlavoDoc &document,
                         const SheetHeading &heading, const SheetPicture &pictures,
                         SheetPageRange range)
{
    const ReelRecordTable &table = document;
    const bool withPictures = static_cast<bool>(pictures);
    QPainter painter(&device);
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    const QRect page = painter.viewport();
    const int line = painter.fontMetrics().height();
    const int pictureHeight = withPictures ? line * 3 : 0;
    const int rowHeight = std::max(line * 3 / 2, pictureHeight + line / 2);
    const int top = line * 5; // the page heading, then the column headings on up to two lines
    const int rowsPerPage = std::max(1, (page.height() - top - line) / rowHeight);
    const int pages = std::max(1, (table.m_count + rowsPerPage - 1) / rowsPerPage);
    const std::vector<SheetColumn> columns = Columns(withPictures);
    const int gap = line / 3;

    const int first = std::max(1, range.first);
    const int last = std::min(pages, range.last);
    for (int number = first; number <= last; ++number) {
        if (number > first)
            device.newPage();
        const QString where =
            heading.path.isEmpty() ? heading.fileName : heading.fileName + "  " + heading.path;
        const QString when = heading.printed.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        const QString pageText = QStringLiteral("%1 / %2").arg(number).arg(pages);
        const int rightWidth = painter.fontMetrics().horizontalAdvance(when + "    " + pageText);
        painter.drawText(QRect(0, 0, page.width() - rightWidth - line, line),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(where, Qt::ElideMiddle,
                                                          page.width() - rightWidth - line));
        painter.drawText(QRect(0, 0, page.width(), line), Qt::AlignRight | Qt::AlignVCenter,
                         when + "    " + pageText);

        int x = 0;
        for (const SheetColumn &column : columns) {
            const int width = static_cast<int>(page.width() * column.share);
            painter.drawText(QRect(x + gap, line * 2, width - 2 * gap, line * 2),
                             (column.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignBottom |
                                 Qt::TextWrapAnywhere,
                             column.heading);
            x += width;
        }
        painter.drawLine(0, top - line / 2, page.width(), top - line / 2);

        const int begin = (number - 1) * rowsPerPage;
        const int end = std::min(table.m_count, begin + rowsPerPage);
        for (int row = begin; row < end; ++row) {
            const int y = top + (row - begin) * rowHeight;
            const QStringList cells = RowTexts(table, row);
            x = 0;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const int width = static_cast<int>(page.width() * columns[c].share);
                const QRect cell(x + gap, y, width - 2 * gap, rowHeight);
                if (c < static_cast<std::size_t>(cells.size())) {
                    painter.drawText(cell, columns[c].alignment,
                                     painter.fontMetrics().elidedText(cells[int(c)], Qt::ElideRight,
                                                                      cell.width()));
                } else if (!table.m_image[row].empty()) {
                    const QImage thumbnail = pictures(document.PictureFile(row));
                    if (!thumbnail.isNull()) {
                        const QSize size = thumbnail.size().scaled(
                            QSize(cell.width(), pictureHeight), Qt::KeepAspectRatio);
                        painter.drawImage(QRect(QPoint(cell.center().x() - size.width() / 2,
                                                       cell.center().y() - size.height() / 2),
                                                size),
                                          thumbnail);
                    }
                }
                x += width;
            }
        }
    }
}
