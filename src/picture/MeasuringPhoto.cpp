#include "MeasuringPhoto.h"

#include "PictureLoader.h"

namespace {

// Qt hands back a JPEG cut short as a whole picture, grey below the cut, with only a log line;
// its rims there would be measured as edges. A whole one ends with its end-of-image marker,
// at most followed by zero bytes that some cameras pad with.
bool EndsWhole(QImageReader &reader)
{
    if (reader.format() != "jpeg")
        return true;
    QIODevice *device = reader.device();
    const qint64 position = device->pos();
    qint64 end = device->size();
    char byte = 0;
    while (end > 0 && device->seek(end - 1) && device->getChar(&byte) && byte == 0)
        --end;
    char marker[2] = {};
    const bool whole = end >= 2 && device->seek(end - 2) && device->read(marker, 2) == 2 &&
                       marker[0] == '\xFF' && marker[1] == '\xD9';
    return device->seek(position) && whole;
}

} // namespace

std::optional<MeasuringPhoto> LoadMeasuringPhoto(const QString &path)
{
    PictureLoader loader(path);
    if (!loader.IsLoadable())
        return std::nullopt;
    if (!EndsWhole(loader.Reader()))
        return std::nullopt;
    QImage image = loader.Reader().read();
    if (image.isNull())
        return std::nullopt;
    GreyImage grey = GreyImageOf(image);
    return MeasuringPhoto{std::move(image), std::move(grey)};
}

GreyImage GreyImageOf(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    return MakeGreyImage(pixels.width(), pixels.height(), pixels.constBits(),
                         static_cast<std::size_t>(pixels.bytesPerLine()));
}
