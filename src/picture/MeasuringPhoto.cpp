#include "MeasuringPhoto.h"

#include "PhotoFocalLength.h"
#include "PictureLoader.h"

#include <new>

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

// A JPEG keeps its EXIF in its first 64 KiB segment, after at most a few small ones.
std::optional<double> Focal35mmOfFile(QIODevice &device)
{
    constexpr qint64 kExifReach = 256 * 1024;
    const qint64 position = device.pos();
    if (!device.seek(0))
        return std::nullopt;
    const QByteArray start = device.read(kExifReach);
    device.seek(position);
    return Focal35mmOf(
        std::span(reinterpret_cast<const unsigned char *>(start.constData()), start.size()));
}

} // namespace

MeasuringPhotoLoad ReadMeasuringPhoto(const QString &path)
{
    try {
        PictureLoader loader(path);
        if (!loader.IsLoadable() || !EndsWhole(loader.Reader()))
            return {};
        const std::optional<double> focal35mm = Focal35mmOfFile(*loader.Reader().device());
        QImage image = loader.Reader().read();
        if (image.isNull())
            return {std::nullopt, loader.OutOfMemory() ? PhotoLoadFailure::OutOfMemory
                                                       : PhotoLoadFailure::NotLoadable};
        GreyImage grey = GreyImageOf(image);
        // Qt gives an empty picture where it finds no memory for a converted one.
        if (grey.levels.empty())
            return {std::nullopt, PhotoLoadFailure::OutOfMemory};
        ColourDifferences colour = ColourDifferencesOf(image);
        return {MeasuringPhoto{std::move(image), std::move(grey), std::move(colour), focal35mm}};
    } catch (const std::bad_alloc &) {
        return {std::nullopt, PhotoLoadFailure::OutOfMemory};
    }
}

std::optional<MeasuringPhoto> LoadMeasuringPhoto(const QString &path)
{
    return ReadMeasuringPhoto(path).photo;
}

ColourDifferences ColourDifferencesOf(const QImage &image)
{
    if (image.isGrayscale())
        return {};
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull())
        return {};
    return MakeColourDifferences(pixels.width(), pixels.height(), pixels.constBits(),
                                 static_cast<std::size_t>(pixels.bytesPerLine()));
}

GreyImage GreyImageOf(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    return MakeGreyImage(pixels.width(), pixels.height(), pixels.constBits(),
                         static_cast<std::size_t>(pixels.bytesPerLine()));
}
