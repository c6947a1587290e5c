#include "StocktakeSheet.h"

#include "AnsiText.h"
#include "ChipEstimate.h"
#include "FormResource.h"
#include "NumberFormat.h"
#include "PicturePath.h"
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

std::vector<SheetColumn> Columns(bool withPictures)
{
    const auto edit = [](int id) { return QString::fromUtf8(EditName(id).data()); };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    std::vector<SheetColumn> columns = {{QStringLiteral("No."), 0.05, right},
                                        {edit(IDC_NAME), 0.19, left}};
    for (const int id : {IDC_REEL_MIN, IDC_REEL_MAX, IDC_CHIP_THICK, IDC_CHIP_PITCH, IDC_SIDE_THICK,
                         IDC_FINAL_RATIO})
        columns.push_back({edit(id), 0.075, right});
    const auto text = [](int id) { return QString::fromUtf8(ResourceString(id)); };
    columns.push_back({text(IDS_COLUMN_COUNT), 0.09, right});
    columns.push_back({text(IDS_COLUMN_REMARK), withPictures ? 0.14 : 0.22, left});
    if (withPictures)
        columns.push_back({text(IDS_COLUMN_PICTURE), 0.08, Qt::AlignCenter});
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
    QStringList cells = {QString::number(row + 1), OnOneLine(table.m_name[row])};
    for (const double value : table.m_param[row])
        cells << QString::fromStdString(FormatFixed(value, 2, 5)).trimmed();
    const ReelEstimate result = EstimateChipCount(table.m_param[row]);
    cells << (result.DescribesReel() ? QString::fromStdString(FormatInteger(result.estimate.count))
                                     : NoCountText());
    cells << OnOneLine(table.m_remark[row]);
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
