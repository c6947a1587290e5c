#pragma once

// Small pictures of records' photos for lists and printed sheets. Each is decoded at reduced
// size (the JPEG decoder scales while it decodes) on worker threads through the one picture
// loader, and kept in a cache of its own, so a large preview drawing never evicts them.

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <cstdint>
#include <optional>

class PictureThumbnails : public QObject {
    Q_OBJECT
public:
    static constexpr std::int64_t kDefaultCacheBytes = std::int64_t{32} << 20;

    // Thumbnails fit in `box`, keeping the picture's proportions; smaller pictures keep their size.
    explicit PictureThumbnails(QSize box, std::int64_t cacheBytes = kDefaultCacheBytes,
                               QObject *parent = nullptr);
    ~PictureThumbnails() override;

    // The thumbnail of the picture at `path`: a null image when it cannot be loaded, nothing
    // while it is being made (Ready follows).
    std::optional<QImage> Thumbnail(const QString &path);

    // The thumbnail made on this thread, for work that has to have it now.
    static QImage Load(const QString &path, QSize box);

signals:
    void Ready(const QString &path);

private:
    QSize m_box;
    QThreadPool m_pool;
    QSet<QString> m_pending;
    // Cost in KiB; keyed by path and the file's stamp, so a changed file is made afresh.
    QCache<QString, QImage> m_thumbnails;
};
