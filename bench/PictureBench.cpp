// The preview of a 6000 x 4000 camera photo, shrunk and panned, next to the bare decode of the
// same file: the decode is the floor, and each way of drawing should stay close to it. Then what
// the user feels: how long the user-interface thread is held while records with such photos are
// switched quickly, a record seen before drawn again, and a hundred thumbnails. On a busy
// machine compare medians of interleaved runs:
//   picture_bench --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true

#include "PictureThumbnails.h"
#include "PreviewDrawing.h"
#include "PreviewRenderer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// A photo-like picture: smooth gradients with fine detail, so that it compresses as photos do.
QString MakePhoto(const QTemporaryDir &folder)
{
    QImage photo(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] =
                qRgb((x / 24 + (x * y) % 7) & 0xFF, (y / 16 + x % 5) & 0xFF, (x + y) / 40 & 0xFF);
    }
    const QString path = folder.filePath("photo.jpg");
    photo.save(path, "JPEG", 90);
    return path;
}

QTemporaryDir &PhotoFolder()
{
    static QTemporaryDir folder;
    return folder;
}

const QString &PhotoPath()
{
    static const QString path = MakePhoto(PhotoFolder());
    return path;
}

// Records whose photos are links to the one photo: each its own path, as the records of a
// stock room have, without a gigabyte on disk.
std::vector<QString> RecordPhotos(int count)
{
    std::vector<QString> paths;
    for (int i = 0; i < count; ++i) {
        paths.push_back(PhotoFolder().filePath(QStringLiteral("record-%1.jpg").arg(i)));
        ::link(QFile::encodeName(PhotoPath()).constData(),
               QFile::encodeName(paths.back()).constData());
    }
    return paths;
}

// Runs the event loop for `ms` milliseconds, or until `done` says so when it is given.
void RunEvents(int ms, const std::function<bool()> &done = {})
{
    QElapsedTimer clock;
    clock.start();
    while ((done ? !done() : true) && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The picture frame of the form with the committed font: 836 x 604 pixels.
constexpr QSize kFrame(836, 604);

void BareDecode(benchmark::State &state)
{
    for (auto _ : state) {
        QImageReader reader(PhotoPath());
        benchmark::DoNotOptimize(reader.read());
    }
}

void Draw(benchmark::State &state, bool shrink)
{
    QImage surface(kFrame, QImage::Format_RGB32);
    for (auto _ : state) {
        const bool drawn = DrawPicture(surface, {PhotoPath(), shrink, -0.1, -0.1}, [] {});
        if (!drawn)
            state.SkipWithError("the photo did not load");
    }
}

void DrawShrunk(benchmark::State &state)
{
    Draw(state, true);
}

void DrawPanned(benchmark::State &state)
{
    Draw(state, false);
}

// Twenty records switched every 50 ms and then back over the same ones, as quick list navigation
// does, each switch arming a 100 ms timer as the form's preview timer: the longest the
// user-interface thread was held (a 1 ms timer's longest gap) and the time from the timer's
// request to the last record's drawing. The shrink box is off (argument 0), as it starts, or on.
void SwitchThroughRecords(benchmark::State &state)
{
    const bool shrink = state.range(0) != 0;
    const std::vector<QString> photos = RecordPhotos(20);
    std::vector<QString> there = photos;
    there.insert(there.end(), photos.rbegin(), photos.rend());
    for (auto _ : state) {
        PreviewRenderer renderer;
        QString current;
        QElapsedTimer sinceRequest;
        QTimer preview;
        preview.setSingleShot(true);
        preview.setInterval(100);
        QObject::connect(&preview, &QTimer::timeout, [&] {
            sinceRequest.start();
            renderer.Draw({current, shrink, -0.1, -0.1}, kFrame);
        });
        qint64 longestGap = 0;
        QElapsedTimer sinceTick;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout,
                         [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        sinceTick.start();
        tick.start();
        for (const QString &photo : there) {
            current = photo;
            preview.start();
            RunEvents(50);
        }
        RunEvents(20000, [&] { return !preview.isActive() && !renderer.Busy(); });
        state.counters["longest_block_ms"] = static_cast<double>(longestGap);
        state.counters["request_to_drawing_ms"] = static_cast<double>(sinceRequest.elapsed());
    }
}

// A record seen before, its file unchanged: from the request to the drawn frame.
void DrawAgain(benchmark::State &state)
{
    PreviewRenderer renderer;
    bool drawn = false;
    QObject::connect(&renderer, &PreviewRenderer::Drawn, [&drawn] { drawn = true; });
    renderer.Draw({PhotoPath(), true, -0.1, -0.1}, kFrame);
    RunEvents(20000, [&drawn] { return drawn; });
    for (auto _ : state) {
        drawn = false;
        renderer.Draw({PhotoPath(), true, -0.1, -0.1}, kFrame);
        RunEvents(20000, [&drawn] { return drawn; });
    }
}

void HundredThumbnails(benchmark::State &state)
{
    const std::vector<QString> photos = RecordPhotos(100);
    for (auto _ : state) {
        PictureThumbnails thumbnails(QSize(96, 72));
        int ready = 0;
        QObject::connect(&thumbnails, &PictureThumbnails::Ready, [&ready] { ++ready; });
        for (const QString &photo : photos)
            thumbnails.Thumbnail(photo);
        RunEvents(60000, [&ready] { return ready == 100; });
    }
}

BENCHMARK(BareDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SwitchThroughRecords)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(DrawAgain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HundredThumbnails)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(DrawShrunk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrawPanned)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QImageReader::setAllocationLimit(512);
    PhotoPath();
    // The program's window has drawn its texts before any picture: load the fonts as it has.
    QImage warm(8, 8, QImage::Format_RGB32);
    QPainter(&warm).drawText(0, 8, QStringLiteral("Wait a little"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
