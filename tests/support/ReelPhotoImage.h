#pragma once

// A drawn reel photo as a Qt image, to be saved as a file and opened as a user's photo is.

#include "ReelPhoto.h"

#include <QImage>

#include <algorithm>

inline QImage GreyImageToQImage(const GreyImage &grey)
{
    QImage image(grey.width, grey.height, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height; ++y)
        std::copy_n(
            &grey.levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(grey.width)],
            grey.width, image.scanLine(y));
    return image;
}

// The grey photo as a warm lamp lights it: its colour differences are no longer flat, as on a
// camera's photo.
inline QImage WarmLitImage(const GreyImage &grey)
{
    QImage image(grey.width, grey.height, QImage::Format_RGB32);
    for (int y = 0; y < grey.height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < grey.width; ++x) {
            const int level = grey.At(x, y);
            line[x] = qRgb(level, level * 9 / 10, level * 3 / 4);
        }
    }
    return image;
}

inline QImage ReelPhotoImage(const ReelScene &scene)
{
    return GreyImageToQImage(RenderReelPhoto(scene));
}
