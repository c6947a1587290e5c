/*
 * Loads the picture and, when it will be panned and the decoder can clip, decodes only the
 * frame-sized window. It then chooses the way with PlacePreview and paints it onto a cleared
 * surface. LoadPicture and DrawPicture call PlacePreview with the same inputs, so they agree on
 * the window. LoadedPicture carries the decoded part, its origin in the whole picture and the
 * whole size between them. The size caption is drawn last, over the picture.
 */
#include "PreviewDrawing.h"

#include "PictureLoader.h"
#include "PreviewPlacement.h"

#include <QImageReader>
#include <QPainter>

#include <vector>

namespace {

// Black on an opaque white background, anchored at its top left.
void DrawText(QImage &surface, QPoint topLeft, const QString &text)
{
    QPainter painter(&surface);
    painter.setPen(Qt::black);
    painter.setBackground(Qt::white);
    // Opaque mode fills the text's box with the white background, so the words can be read over
    // any picture.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.drawText(QRect(topLeft, surface.size()), Qt::AlignLeft | Qt::AlignTop, text);
}

struct LoadedPicture {
    QImage image;
    QSize size;    // of the whole picture
    QPoint origin; // where `image` lies in the whole picture when only a part was decoded
    FileStamp stamp;
};

// Decodes only the window the panned way copies, where the decoder can clip; everything else
// decodes whole.
bool LoadPicture(const QString &path, QSize frame, const PreviewRequest &request,
                 LoadedPicture &loaded)
{
    PictureLoader picture(path);
    if (!picture.IsLoadable())
        return false;
    loaded.stamp = picture.Stamp();
    QImageReader &reader = picture.Reader();
    loaded.size = reader.size();
    if (loaded.size.isValid() && reader.supportsOption(QImageIOHandler::ClipRect)) {
        const PreviewPlacement placed =
            PlacePreview(loaded.size.width(), loaded.size.height(), frame.width(), frame.height(),
                         request.shrink, request.offsetX, request.offsetY);
        if (placed.way == PreviewWay::Panned) {
            // The frame's rectangle in picture coordinates, cut to the picture: a 4000x3000
            // picture with an 800x600 frame placed at (3500,100) gives a window at (3500,100) of
            // 500x600.
            QRect window = QRect(QPoint(placed.x, placed.y), frame) & QRect(QPoint(), loaded.size);
            // A window wholly outside the picture still proves the file a picture.
            if (window.isEmpty())
                window = QRect(0, 0, 1, 1);
            reader.setClipRect(window);
            // Kept so that DrawPicture can map the decoded part back to picture coordinates.
            loaded.origin = window.topLeft();
        }
    }
    loaded.image = reader.read();
    if (loaded.image.isNull())
        return false;
    if (!loaded.size.isValid())
        loaded.size = loaded.image.size();
    return true;
}

// The shrunk copy by nearest sampling, a whole scan line at a time: palette pictures keep
// their palette, everything else becomes 32-bit colour; the copy has no alpha channel.
QImage ShrunkCopy(const QImage &picture, const PreviewPlacement &placed)
{
    QImage source = picture;
    if (source.format() == QImage::Format_Mono || source.format() == QImage::Format_MonoLSB)
        source = source.convertToFormat(QImage::Format_Indexed8);
    const bool indexed = source.format() == QImage::Format_Indexed8;
    if (!indexed && source.format() != QImage::Format_RGB32 &&
        source.format() != QImage::Format_ARGB32)
        source = source.convertToFormat(QImage::Format_ARGB32);

    QImage copy(placed.copyWidth, placed.copyHeight,
                indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    // A null copy, for example when the allocation fails, is handed back, and DrawPicture then
    // shows only the wait text and the caption.
    if (copy.isNull())
        return copy;
    std::vector<int> columns(placed.copyWidth);
    for (int x = 0; x < placed.copyWidth; ++x)
        columns[x] = ShrinkSource(x, placed.factor);
    if (indexed) {
        QList<QRgb> colours = source.colorTable();
        // Palette entries are made opaque, as the RGB32 pixels below are.
        for (QRgb &colour : colours)
            colour |= 0xFF000000;
        copy.setColorTable(colours);
    }
    for (int y = 0; y < placed.copyHeight; ++y) {
        const uchar *from = source.constScanLine(ShrinkSource(y, placed.factor));
        uchar *to = copy.scanLine(y);
        if (indexed) {
            for (int x = 0; x < placed.copyWidth; ++x)
                to[x] = from[columns[x]];
        } else {
            const auto *fromPixels = reinterpret_cast<const QRgb *>(from);
            auto *toPixels = reinterpret_cast<QRgb *>(to);
            for (int x = 0; x < placed.copyWidth; ++x)
                toPixels[x] = fromPixels[columns[x]] | 0xFF000000;
        }
    }
    return copy;
}

} // namespace

void ClearSurface(QImage &surface)
{
    surface.fill(Qt::white);
    QPainter painter(&surface);
    painter.setPen(Qt::black);
    painter.drawRect(surface.rect().adjusted(0, 0, -1, -1));
}

bool DrawPicture(QImage &surface, const PreviewRequest &request,
                 const std::function<void()> &showWaitText, FileStamp *stamp)
{
    const QSize frame = surface.size();
    LoadedPicture loaded;
    // Loading comes before ClearSurface, so a failure leaves the surface as it was.
    if (!LoadPicture(request.path, frame, request, loaded))
        return false;
    if (stamp)
        *stamp = loaded.stamp;
    const int w = loaded.size.width();
    const int h = loaded.size.height();
    // Placed again with the whole picture's size, not the size of the decoded window.
    const PreviewPlacement placed = PlacePreview(w, h, frame.width(), frame.height(),
                                                 request.shrink, request.offsetX, request.offsetY);
    ClearSurface(surface);
    switch (placed.way) {
    case PreviewWay::Centred: {
        QPainter painter(&surface);
        painter.drawImage(placed.x, placed.y, loaded.image);
        break;
    }
    case PreviewWay::Shrunk: {
        DrawText(surface, QPoint(frame.width() / 2 - 50, frame.height() / 2),
                 QStringLiteral("Wait a little"));
        showWaitText();
        const QImage copy = ShrunkCopy(loaded.image, placed);
        if (!copy.isNull()) {
            QPainter painter(&surface);
            painter.drawImage(placed.x, placed.y, copy);
        }
        break;
    }
    case PreviewWay::Panned: {
        // Copied opaque; frame pixels whose source lies outside the picture stay white.
        const QRect window =
            QRect(QPoint(placed.x, placed.y), frame) & QRect(loaded.origin, loaded.image.size());
        QPainter painter(&surface);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(window.topLeft() - QPoint(placed.x, placed.y), loaded.image,
                          window.translated(-loaded.origin));
        break;
    }
    }
    // The caption gives the whole picture's size, even when only a window was decoded.
    DrawText(surface, QPoint(10, frame.height() - 20), QStringLiteral("(%1,%2)").arg(w).arg(h));
    return true;
}
