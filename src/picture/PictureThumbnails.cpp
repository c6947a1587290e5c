/*
 * Makes thumbnails on worker threads and posts each back, queued, to this object's thread, the
 * only one that touches the pending set and the cache. Thumbnail answers from the cache, or starts
 * one load per key and returns nothing until Ready follows.
 */
#include "PictureThumbnails.h"

#include "FileStamp.h"
#include "PictureLoader.h"

#include <QFile>

PictureThumbnails::PictureThumbnails(QSize box, std::int64_t cacheBytes, QObject *parent)
    : QObject(parent), m_box(box), m_thumbnails(static_cast<int>(cacheBytes / 1024))
{}

PictureThumbnails::~PictureThumbnails()
{
    // Drops tasks not yet started and waits for running ones before the members they use go.
    m_pool.clear();
    m_pool.waitForDone();
}

QImage PictureThumbnails::Load(const QString &path, QSize box)
{
    PictureLoader picture(path);
    if (!picture.IsLoadable())
        return {};
    QImageReader &reader = picture.Reader();
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > box.width() || size.height() > box.height()))
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    // A decoder that cannot scale while decoding gives the whole picture.
    if (!image.isNull() && (image.width() > box.width() || image.height() > box.height()))
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

std::optional<QImage> PictureThumbnails::Thumbnail(const QString &path)
{
    const std::optional<FileStamp> stamp = StampOfFile(QFile::encodeName(path).toStdString());
    if (!stamp)
        return QImage();
    const QString key = PictureFileKey(path, *stamp);
    if (const QImage *kept = m_thumbnails.object(key))
        return *kept;
    if (m_pending.contains(key))
        return std::nullopt;
    m_pending.insert(key);
    m_pool.start([this, path, key, box = m_box] {
        const QImage image = Load(path, box);
        QMetaObject::invokeMethod(
            this,
            [this, path, key, image] {
                m_pending.remove(key);
                // A null result is kept too, so an unloadable file is not tried again until its
                // stamp changes; the +1 keeps every cost above zero.
                m_thumbnails.insert(key, new QImage(image),
                                    static_cast<int>(image.sizeInBytes() / 1024) + 1);
                emit Ready(path);
            },
            Qt::QueuedConnection);
    });
    return std::nullopt;
}
