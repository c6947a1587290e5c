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

inline QImage ReelPhotoImage(const ReelScene &scene)
{
    return GreyImageToQImage(RenderReelPhoto(scene));
}
