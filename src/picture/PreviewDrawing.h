#pragma once

// How the preview draws a reel's picture into the frame's surface: loaded afresh from its file
// as stored (no rotation by camera tags), then centred, shrunk or panned as PlacePreview says,
// with its size as a caption. A large photo is decoded no further than the drawing needs
// where the decoder can clip without changing a pixel.

#include "FileStamp.h"

#include <QImage>
#include <QString>

#include <functional>

struct PreviewRequest {
    QString path;
    bool shrink = false;
    double offsetX = 0;
    double offsetY = 0;
};

// White with a one-pixel black outline, as the preview clears its frame.
void ClearSurface(QImage &surface);

// False, with the surface untouched, when the picture cannot be loaded: no such file, not a
// picture, or too large to hold. `showWaitText` runs once "Wait a little" is drawn and before
// the slow work of shrinking starts. `stamp`, when given, tells the file that was drawn. Safe
// on any thread: it touches nothing but its arguments.
bool DrawPicture(QImage &surface, const PreviewRequest &request,
                 const std::function<void()> &showWaitText, FileStamp *stamp = nullptr);
