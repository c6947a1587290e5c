#include "PictureLoader.h"

#include "RegularFile.h"

#include <mutex>

namespace {

// Qt's own limit on a decoded picture is lower than ours; every reader of pictures, the
// program and krlv alike, raises it here, once, before its first decode.
void UsePictureDecodedLimit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QImageReader::setAllocationLimit(static_cast<int>(MAX_PICTURE_DECODED_BYTES >> 20));
    });
}

// Photos are raster pictures, judged by their content whatever their name says; a vector
// drawing such as SVG has no bound on the time it takes to draw.
bool IsPhotoFormat(const QByteArray &format)
{
    static const QByteArrayList kRaster = {"jpeg", "png", "bmp", "tiff", "webp", "gif"};
    return kRaster.contains(format);
}

} // namespace

PictureLoader::PictureLoader(const QString &path)
{
    UsePictureDecodedLimit();
    const auto opened =
        OpenRegularFile(QFile::encodeName(path).toStdString(), MAX_PICTURE_FILE_BYTES);
    if (!opened)
        return;
    if (!m_file.open(opened->descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        CloseFileDescriptor(opened->descriptor);
        return;
    }
    m_stamp = opened->stamp;
    m_reader.setDevice(&m_file);
    m_reader.setAutoTransform(false);
    m_size = m_reader.size();
    m_loadable = IsPhotoFormat(m_reader.format()) &&
                 (!m_size.isValid() ||
                  std::int64_t{m_size.width()} * m_size.height() * 4 <= MAX_PICTURE_DECODED_BYTES);
}

bool PictureLoader::OutOfMemory() const
{
    // The decoder has let go of what it held: asked for again, a picture that still cannot be
    // had shows that memory ran short.
    // Not the header's own pixel format: Qt's JPEG reader leaves it unset on a damaged header.
    return m_size.isValid() && QImage(m_size, QImage::Format_ARGB32).isNull();
}

QString PictureFileKey(const QString &path, const FileStamp &stamp)
{
    return QStringLiteral("%1|%2:%3:%4:%5.%6:%7.%8")
        .arg(path)
        .arg(stamp.device)
        .arg(stamp.inode)
        .arg(stamp.size)
        .arg(stamp.modifiedSeconds)
        .arg(stamp.modifiedNanoseconds)
        .arg(stamp.changedSeconds)
        .arg(stamp.changedNanoseconds);
}
