/*
 * Turns a picture file into a measuring photo: PictureLoader's checks come first, then the decoded
 * image is kept alongside a grey copy; failing either step gives no photo.
 */
#include "MeasuringPhoto.h"

#include "PictureLoader.h"

std::optional<MeasuringPhoto> LoadMeasuringPhoto(const QString &path)
{
    PictureLoader loader(path);
    if (!loader.IsLoadable())
        return std::nullopt;
    QImage image = loader.Reader().read();
    if (image.isNull())
        return std::nullopt;
    GreyImage grey = GreyImageOf(image);
    return MeasuringPhoto{std::move(image), std::move(grey)};
}

GreyImage GreyImageOf(const QImage &image)
{
    // RGB32 gives MakeGreyImage four bytes per pixel in one layout; bytesPerLine passes the row
    // stride rather than assuming width times four.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    return MakeGreyImage(pixels.width(), pixels.height(), pixels.constBits(),
                         static_cast<std::size_t>(pixels.bytesPerLine()));
}
