#pragma once

// A reel's photo opened for measuring: read through the one picture loader, in the photo's own
// pixels (no camera orientation applied), with its grey picture made once for the edge snap and
// its colour differences for the outlines' search.

#include "GreyImage.h"
#include "ReelMeasurement.h"

#include <QImage>
#include <QString>

#include <optional>

struct MeasuringPhoto {
    QImage image;
    GreyImage grey;
    ColourDifferences colour;
    std::optional<double> focal35mm; // from the photo's EXIF, where the camera wrote it

    // The camera as the measurement needs it.
    CameraView Camera() const { return {focal35mm, grey.width, grey.height}; }
};

enum class PhotoLoadFailure {
    NotLoadable, // the file is no photo the loader takes, or a JPEG cut short
    OutOfMemory, // the photo is sound, but memory ran short for it
};

struct MeasuringPhotoLoad {
    std::optional<MeasuringPhoto> photo;
    PhotoLoadFailure failure = PhotoLoadFailure::NotLoadable; // why there is no photo
};

// The photo, or why there is none.
MeasuringPhotoLoad ReadMeasuringPhoto(const QString &path);

// Nothing when the file is not loadable, is a JPEG cut short, or memory ran short.
std::optional<MeasuringPhoto> LoadMeasuringPhoto(const QString &path);

GreyImage GreyImageOf(const QImage &image);
// Empty for a photo in grey levels alone.
ColourDifferences ColourDifferencesOf(const QImage &image);
