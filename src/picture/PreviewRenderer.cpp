/*
 * Each Draw takes a new number from the shared counter. The worker task and the queued calls back
 * compare against that counter, so only the latest request emits anything. A cache hit emits Drawn
 * at once. Otherwise one worker draws through DrawPicture and posts the frame and its key to
 * Finish on this object's thread, which caches and emits it.
 */
#include "PreviewRenderer.h"

#include "PictureLoader.h"

#include <QFile>

#include <bit>

namespace {

// What decides a finished frame: the file as it is now, and every input of the drawing.
QString DrawingKey(const PreviewRequest &request, QSize frame, const FileStamp &stamp)
{
    // The offsets go in by their bits, so any two different doubles give different keys, with no
    // rounding.
    return QStringLiteral("%1|%2|%3|%4|%5x%6")
        .arg(PictureFileKey(request.path, stamp))
        .arg(request.shrink)
        .arg(std::bit_cast<quint64>(request.offsetX))
        .arg(std::bit_cast<quint64>(request.offsetY))
        .arg(frame.width())
        .arg(frame.height());
}

int CostOf(const QImage &image)
{
    return static_cast<int>(image.sizeInBytes() / 1024) + 1;
}

} // namespace

PreviewRenderer::PreviewRenderer(std::int64_t cacheBytes, QObject *parent)
    : QObject(parent), m_latest(std::make_shared<std::atomic<std::uint64_t>>(0)),
      m_drawings(static_cast<int>(cacheBytes / 1024))
{
    // One decode at a time: a second one would take the core the user-interface thread needs.
    m_pool.setMaxThreadCount(1);
}

PreviewRenderer::~PreviewRenderer()
{
    // Bumping the counter makes queued tasks return without decoding and drops the results of
    // running ones.
    Cancel();
    m_pool.waitForDone();
}

std::int64_t PreviewRenderer::CachedBytes() const
{
    std::int64_t bytes = 0;
    for (const QString &key : m_drawings.keys())
        bytes += m_drawings.object(key)->sizeInBytes();
    return bytes;
}

void PreviewRenderer::Cancel()
{
    ++*m_latest;
    m_busy = false;
}

void PreviewRenderer::Draw(const PreviewRequest &request, QSize frame)
{
    // Taking the number first supersedes any earlier request, even on a cache hit. A file without
    // a stamp skips the cache and is left to the worker.
    const std::uint64_t id = ++*m_latest;
    if (const auto stamp = StampOfFile(QFile::encodeName(request.path).toStdString())) {
        if (const QImage *kept = m_drawings.object(DrawingKey(request, frame, *stamp))) {
            m_busy = false;
            emit Drawn(*kept);
            return;
        }
    }
    m_busy = true;
    m_pool.start([this, id, request, frame, latest = m_latest] {
        // A request superseded before it started is not even decoded.
        if (*latest != id)
            return;
        QImage surface(frame, QImage::Format_RGB32);
        FileStamp stamp;
        const bool loaded = DrawPicture(
            surface, request,
            [&] {
                QMetaObject::invokeMethod(
                    this,
                    [this, id, waiting = surface.copy()] {
                        if (*m_latest == id)
                            emit WaitTextDrawn(waiting);
                    },
                    Qt::QueuedConnection);
            },
            &stamp);
        const QString key = loaded ? DrawingKey(request, frame, stamp) : QString();
        QMetaObject::invokeMethod(
            this, [this, id, loaded, surface, key] { Finish(id, loaded, surface, key); },
            Qt::QueuedConnection);
    });
}

void PreviewRenderer::Finish(std::uint64_t id, bool loaded, const QImage &frame, const QString &key)
{
    if (*m_latest != id)
        return;
    m_busy = false;
    if (!loaded) {
        emit NotLoadable();
        return;
    }
    m_drawings.insert(key, new QImage(frame), CostOf(frame));
    emit Drawn(frame);
}
