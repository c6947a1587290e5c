#pragma once

// A camera's EXIF written into a JPEG the tests made, as a phone writes it: an APP1 segment
// right after the start of the image. libexif builds the segment.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <libexif/exif-data.h>

#include <cstdlib>
#include <functional>

// The EXIF IFD's entries are set by `fill` on the data libexif made, in its byte order.
inline QByteArray ExifSegment(const std::function<void(ExifData *, ExifByteOrder)> &fill)
{
    ExifData *data = exif_data_new();
    exif_data_set_byte_order(data, EXIF_BYTE_ORDER_MOTOROLA);
    fill(data, EXIF_BYTE_ORDER_MOTOROLA);
    unsigned char *bytes = nullptr;
    unsigned int size = 0;
    exif_data_save_data(data, &bytes, &size);
    exif_data_unref(data);
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((size + 2) >> 8)).append(char((size + 2) & 0xFF));
    segment.append(reinterpret_cast<const char *>(bytes), static_cast<qsizetype>(size));
    std::free(bytes);
    return segment;
}

// An entry of the EXIF IFD, initialised by libexif to the tag's own format.
inline ExifEntry *ExifEntryOf(ExifData *data, ExifTag tag)
{
    ExifEntry *entry = exif_entry_new();
    exif_content_add_entry(data->ifd[EXIF_IFD_EXIF], entry);
    exif_entry_initialize(entry, tag);
    exif_entry_unref(entry);
    return entry;
}

// `jpeg` with the segment right after its start-of-image marker.
inline QByteArray WithExif(QByteArray jpeg, const QByteArray &segment)
{
    return jpeg.insert(2, segment);
}

// The segment of a phone that writes its 35 mm equivalent focal length.
inline QByteArray Focal35mmSegment(unsigned short focal35mm)
{
    return ExifSegment([focal35mm](ExifData *data, ExifByteOrder order) {
        exif_set_short(ExifEntryOf(data, EXIF_TAG_FOCAL_LENGTH_IN_35MM_FILM)->data, order,
                       focal35mm);
    });
}

// `image` saved at `path` as a phone's JPEG that tells its 35 mm equivalent focal length.
inline bool SavePhoneJpeg(const QImage &image, const QString &path, unsigned short focal35mm)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QFile file(path);
    return image.save(&buffer, "JPEG", 90) && file.open(QIODevice::WriteOnly) &&
           file.write(WithExif(jpeg, Focal35mmSegment(focal35mm))) > 0;
}
