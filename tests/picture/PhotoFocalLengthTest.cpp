// The focal length a photo's EXIF tells, as on 35 mm film: written so by the phone, worked out
// from the lens's focal length and the sensor's size, or none.

#include "ExifSegment.h"
#include "MeasuringPhoto.h"
#include "PhotoFocalLength.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

QByteArray SmallJpeg()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

std::optional<double> FocalOf(const QByteArray &file)
{
    return Focal35mmOf(
        std::span(reinterpret_cast<const unsigned char *>(file.constData()), file.size()));
}

void SetRational(ExifData *data, ExifByteOrder order, ExifTag tag, ExifRational value)
{
    exif_set_rational(ExifEntryOf(data, tag)->data, order, value);
}

void SetLong(ExifData *data, ExifByteOrder order, ExifTag tag, ExifLong value)
{
    ExifEntry *entry = ExifEntryOf(data, tag);
    if (entry->format == EXIF_FORMAT_SHORT)
        exif_set_short(entry->data, order, static_cast<ExifShort>(value));
    else
        exif_set_long(entry->data, order, value);
}

// A lens of 4.25 mm on a sensor of 6.4 x 4.8 mm (8 mm across), 4000 x 3000 pixels: the
// focal plane holds 6250 pixels per centimetre.
void PhoneSensor(ExifData *data, ExifByteOrder order, bool withResolution)
{
    SetRational(data, order, EXIF_TAG_FOCAL_LENGTH, {425, 100});
    SetLong(data, order, EXIF_TAG_PIXEL_X_DIMENSION, 4000);
    SetLong(data, order, EXIF_TAG_PIXEL_Y_DIMENSION, 3000);
    if (!withResolution)
        return;
    SetRational(data, order, EXIF_TAG_FOCAL_PLANE_X_RESOLUTION, {6250, 1});
    SetRational(data, order, EXIF_TAG_FOCAL_PLANE_Y_RESOLUTION, {6250, 1});
    exif_set_short(ExifEntryOf(data, EXIF_TAG_FOCAL_PLANE_RESOLUTION_UNIT)->data, order, 3);
}

TEST(PhotoFocalLength, FromTheEquivalentTagOrTheLensAndTheSensor)
{
    const QByteArray jpeg = SmallJpeg();
    EXPECT_EQ(FocalOf(WithExif(jpeg, Focal35mmSegment(26))), 26);

    const auto fromSensor = FocalOf(WithExif(jpeg, ExifSegment([](ExifData *d, ExifByteOrder o) {
                                                  PhoneSensor(d, o, true);
                                              })));
    ASSERT_TRUE(fromSensor);
    EXPECT_NEAR(*fromSensor, 4.25 * 43.2666 / 8, 1e-9);

    // A lens without the sensor's size tells nothing on film; nor does a photo without EXIF,
    // a zero focal length, or bytes that are no photo.
    EXPECT_FALSE(FocalOf(WithExif(jpeg, ExifSegment([](ExifData *d, ExifByteOrder o) {
                                      PhoneSensor(d, o, false);
                                  }))));
    EXPECT_FALSE(FocalOf(jpeg));
    EXPECT_FALSE(FocalOf(WithExif(jpeg, Focal35mmSegment(0))));
    EXPECT_FALSE(FocalOf(QByteArray("\xFF\xD8\xFF\xE1\xFF\xFF" "Exif", 10)));
    EXPECT_FALSE(FocalOf(QByteArray()));
}

// The photo opened for measuring carries its camera.
TEST(PhotoFocalLength, TheMeasuringPhotoCarriesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("reel.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WithExif(SmallJpeg(), Focal35mmSegment(26)));
    file.close();
    const auto photo = LoadMeasuringPhoto(path);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->Camera().focal35mm, 26);
    EXPECT_EQ(photo->Camera().photoWidth, 64);
    EXPECT_EQ(photo->Camera().photoHeight, 48);
}

} // namespace
