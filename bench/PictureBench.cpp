// The preview of a 6000 x 4000 camera photo, shrunk and panned, next to the bare decode of the
// same file: the decode is the floor, and each way of drawing should stay close to it. On a busy
// machine compare medians of interleaved runs:
//   picture_bench --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true

#include "PreviewDrawing.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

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

const QString &PhotoPath()
{
    static const QTemporaryDir folder;
    static const QString path = MakePhoto(folder);
    return path;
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

BENCHMARK(BareDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrawShrunk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrawPanned)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QImageReader::setAllocationLimit(512);
    PhotoPath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
