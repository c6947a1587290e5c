#include "ReelLabelPages.h"

#include "AnsiText.h"
#include "LabelCodeContent.h"
#include "LabelText.h"
#include "NumberFormat.h"
#include "ResourceStrings.h"
#include "ResourceText.h"

#if __has_include(<ZXing/MultiFormatWriter.h>)
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#define KORLAVO_HAS_ZXING
#endif

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>
#include <optional>

namespace {

constexpr double kMarginMm = 2;

// The writer takes Latin-1 at most and no ECI: UTF-8 bytes go one code unit each. Nothing when
// the writer refuses the content, which it does by throwing: above all one too long for the
// largest symbol.
std::optional<QImage> CodeImage(const std::string &content)
{
#ifndef KORLAVO_HAS_ZXING
    // A build without ZXing (the Windows one: its sources are not to be had here) prints the
    // label without its code.
    static_cast<void>(content);
    return QImage();
#else
    std::wstring units;
    for (const char c : content)
        units += static_cast<wchar_t>(static_cast<unsigned char>(c));
    ZXing::BitMatrix code;
    try {
        code = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::DataMatrix)
                   .setMargin(0)
                   .encode(units, 0, 0);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    QImage image(code.width(), code.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < code.height(); ++y)
        for (int x = 0; x < code.width(); ++x)
            image.scanLine(y)[x] = code.get(x, y) ? 0 : 255;
    return image;
#endif
}

// A font at most `largest` pixels high in which `text` fits `width` on one line, down to a
// third of that; the text wraps below it.
QFont FittingFont(const QFont &base, const QString &text, double width, int largest, bool bold)
{
    QFont font = base;
    font.setBold(bold);
    for (int pixels = largest; pixels >= std::max(1, largest / 3); --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            break;
    }
    return font;
}

// Each value named, to the places a reel's measure is taken to; the flange's whole millimetres
// unless it has a tenth.
QString Measurements(const ReelRecordTable::Params &param)
{
    const auto fixed = [](double value, int decimals) {
        return QString::fromStdString(FormatFixed(value, decimals, 0));
    };
    const double flangeTenths = std::round(param[1] * 10);
    return ResourceText(IDS_LABEL_MEASUREMENTS)
        .arg(fixed(param[0], 1), fixed(param[1], std::fmod(flangeTenths, 10) == 0 ? 0 : 1),
             fixed(param[2], 2), fixed(param[3], 2), fixed(param[4], 1));
}

} // namespace

QString LabelName(const ReelRecordTable &table, int record)
{
    return QString::fromStdString(LabelText(AnsiToQString(table.m_name[record]).toStdString()));
}

LabelsLeftOut PaintReelLabels(QPagedPaintDevice &device, const RecordEstimates &estimates,
                              const std::vector<LabelRequest> &labels, QDate printed)
{
    LabelsLeftOut leftOut;
    const std::chrono::year_month_day printedDay{std::chrono::year(printed.year()),
                                                 std::chrono::month(unsigned(printed.month())),
                                                 std::chrono::day(unsigned(printed.day()))};
    const ReelRecordTable &table = estimates.Table();
    QPainter painter;
    bool first = true;
    for (const auto &[record, partNumber] : labels) {
        const ReelEstimate &result = estimates[record];
        if (!result.DescribesReel()) {
            leftOut.describingNoReel.push_back(record);
            continue;
        }
        const QString name = LabelName(table, record);
        const auto code =
            CodeImage(LabelCodeContent(partNumber, result.estimate.count, printedDay));
        if (!code) {
            leftOut.withNameTooLong.push_back(record);
            continue;
        }
        if (first ? !painter.begin(&device) : !device.newPage())
            break;
        first = false;
        const double dotsPerMm = device.logicalDpiX() / 25.4;
        const QRectF page = QRectF(QPointF(), QSizeF(device.width(), device.height()))
                                .adjusted(kMarginMm * dotsPerMm, kMarginMm * dotsPerMm,
                                          -kMarginMm * dotsPerMm, -kMarginMm * dotsPerMm);
        // The code on the right, as high as the label allows and square.
        const double side = std::min(page.height(), page.width() * 0.4);
        const QRectF codeBox(page.right() - side, page.top(), side, side);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(codeBox, *code);
        const QRectF text(page.left(), page.top(), page.width() - side - dotsPerMm, page.height());
        const QFont base = painter.font();
        const auto largest = [&text](double share) {
            return static_cast<int>(text.height() * share);
        };
        painter.setFont(FittingFont(base, name, text.width(), largest(0.26), true));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, name);
        const QString count = QString::fromStdString(
            FormatResourceString(IDS_LABEL_ESTIMATE, FormatInteger(result.estimate.count)));
        painter.setFont(FittingFont(base, count, text.width(), largest(0.17), false));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, count);
        const QString measurements = Measurements(table.m_param[record]);
        painter.setFont(FittingFont(base, measurements, text.width(), largest(0.11), false));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom,
                         printed.toString(Qt::ISODate) + QStringLiteral("\n") + measurements);
    }
    return leftOut;
}
