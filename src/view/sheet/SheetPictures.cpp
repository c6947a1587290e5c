/*
 * Supplies the sheet's thumbnails from a PictureThumbnails cache sized for the sheet's picture
 * box. Request replaces the set of wanted paths and counts those already cached. Take counts each
 * later Ready for a wanted path. Progress reports each change, and Source yields an image only for
 * paths counted as ready.
 */
#include "SheetPictures.h"

namespace {

// A hundred thumbnails of the sheet's size, and room to spare.
constexpr std::int64_t kCacheBytes = std::int64_t{128} << 20;

} // namespace

SheetPictures::SheetPictures(QObject *parent)
    : QObject(parent), m_thumbnails(SHEET_PICTURE_BOX, kCacheBytes)
{
    connect(&m_thumbnails, &PictureThumbnails::Ready, this, &SheetPictures::Take);
}

void SheetPictures::Request(const QStringList &paths)
{
    m_paths = paths;
    m_ready.clear();
    for (const QString &path : paths) {
        if (m_thumbnails.Thumbnail(path))
            m_ready.insert(path);
    }
    emit Progress(Done(), Total());
}

void SheetPictures::Take(const QString &path)
{
    // Ignores a Ready from an earlier request, or a second one for the same path, so Done is not
    // counted twice.
    if (!m_paths.contains(path) || m_ready.contains(path))
        return;
    m_ready.insert(path);
    emit Progress(Done(), Total());
}

SheetPicture SheetPictures::Source()
{
    // The returned function keeps this object by pointer, so it must not be called once the object
    // is gone.
    return [this](const QString &path) {
        if (!m_ready.contains(path))
            return QImage();
        return m_thumbnails.Thumbnail(path).value_or(QImage());
    };
}
