#pragma once

// The one way the program reads a picture file, as it reads record files: a raster picture
// (JPEG, PNG, BMP, TIFF, WebP, GIF) by its content, in a regular file only, opened once without
// waiting (a pipe or a device never hangs the program), at most
// MAX_PICTURE_FILE_BYTES on disk and MAX_PICTURE_DECODED_BYTES once decoded by its header's
// size, decoded from that same open file, with no turning by the camera's orientation tag.
// Anything else is "not loadable".

#include "FileStamp.h"

#include <QFile>
#include <QImageReader>
#include <QString>

#include <cstdint>

constexpr std::int64_t MAX_PICTURE_FILE_BYTES = std::int64_t{256} << 20;
constexpr std::int64_t MAX_PICTURE_DECODED_BYTES = std::int64_t{512} << 20;

// What names a picture file as it is now, for the caches of drawings and thumbnails: its path
// with the file's identity, size, modification and change times, so a changed file is decoded
// afresh, even one rewritten in place with its old modification time put back.
QString PictureFileKey(const QString &path, const FileStamp &stamp);

class PictureLoader {
public:
    explicit PictureLoader(const QString &path);
    PictureLoader(const PictureLoader &) = delete;
    PictureLoader &operator=(const PictureLoader &) = delete;

    // False when the file is not loadable; the reader must not be used then.
    bool IsLoadable() const { return m_loadable; }
    QImageReader &Reader() { return m_reader; }
    // The identity, size and modification time of the file opened.
    const FileStamp &Stamp() const { return m_stamp; }
    // After Reader() gave no picture: true when memory, not the file, is why, since a picture of
    // the size and format its header gives cannot be had now.
    bool OutOfMemory() const;

private:
    QFile m_file;
    FileStamp m_stamp;
    QImageReader m_reader;
    QSize m_size;
    bool m_loadable = false;
};
