#pragma once

// A reel's photo opened for measuring: read through the one picture loader, in the photo's own
// pixels (no camera orientation applied), with its grey picture made once for the edge snap.

#include "GreyImage.h"

#include <QImage>
#include <QString>

#include <optional>

struct MeasuringPhoto {
    QImage image;
    GreyImage grey;
};

// Nothing when the file is not loadable, or is a JPEG cut short.
std::optional<MeasuringPhoto> LoadMeasuringPhoto(const QString &path);

GreyImage GreyImageOf(const QImage &image);
