#pragma once

// Draws the preview off the user-interface thread: the picture is decoded and placed on a
// worker thread, and the finished frame comes back as a signal, only while it is still the
// latest request; a newer request supersedes an older one, whose result is dropped. Finished
// frames are kept, keyed by the file's identity, size and times, the way, the offsets and the
// frame size, so a picture whose file has not changed is drawn again without decoding; the
// least recently used go first once they hold more than the bound.

#include "PreviewDrawing.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <memory>

class PreviewRenderer : public QObject {
    Q_OBJECT
public:
    static constexpr std::int64_t kDefaultCacheBytes = std::int64_t{256} << 20;

    explicit PreviewRenderer(std::int64_t cacheBytes = kDefaultCacheBytes,
                             QObject *parent = nullptr);
    ~PreviewRenderer() override;

    // Starts the drawing of `request` on a frame of `frame` pixels.
    void Draw(const PreviewRequest &request, QSize frame);
    // Drops whatever is under way: its result will not be signalled.
    void Cancel();
    // A drawing is under way.
    bool Busy() const { return m_busy; }
    // What the kept frames hold, in bytes.
    std::int64_t CachedBytes() const;

signals:
    // The shrunk way: the cleared frame with "Wait a little", before the slow work starts.
    void WaitTextDrawn(const QImage &frame);
    void Drawn(const QImage &frame);
    // The picture cannot be loaded; the frame keeps what it shows.
    void NotLoadable();

private:
    void Finish(std::uint64_t id, bool loaded, const QImage &frame, const QString &key);

    QThreadPool m_pool;
    std::shared_ptr<std::atomic<std::uint64_t>> m_latest;
    bool m_busy = false;
    // Cost in KiB, so the bound fits QCache's int.
    QCache<QString, QImage> m_drawings;
};
