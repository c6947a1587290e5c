/*
 * Checks PreviewRenderer, which draws a picture into a frame and emits Drawn with the result,
 * against DrawPicture called on the test's own thread. It keeps drawn frames and hands them back
 * at once while the file is unchanged, drops a request that a later one replaces, emits
 * NotLoadable for what will not decode, and keeps its kept frames under a byte bound by dropping
 * the least recently used.
 */
#include "PreviewRenderer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Every drawing is 600 x 500; the bound in the last test is counted in frames of this size.
constexpr QSize kFrame(600, 500);

// Every pixel of a picture tells where it lies.
QImage PatternImage(int w, int h)
{
    // Red holds the low 8 bits of x, green the low 8 of y, and blue the high bits of both, so a
    // shifted or wrongly scaled pixel changes colour: (300, 260) gives qRgb(44, 4, 0x11).
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb(x & 0xFF, y & 0xFF, (x >> 8) << 4 | y >> 8);
    }
    return image;
}

class Renderer : public testing::Test {
protected:
    QString Save(const QString &name, const QImage &image) const
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // The frame the renderer signals for `request`, once it is done.
    QImage Rendered(const PreviewRequest &request)
    {
        QSignalSpy drawn(&renderer, &PreviewRenderer::Drawn);
        renderer.Draw(request, kFrame);
        // Draw may emit Drawn before it returns, from a kept frame, so the spy is looked at before
        // waiting, which would otherwise time out.
        if (drawn.isEmpty()) {
            EXPECT_TRUE(drawn.wait(20000));
        }
        // An empty picture when nothing came lets the comparison fail instead of reading an empty
        // spy.
        return drawn.isEmpty() ? QImage() : drawn.takeFirst().at(0).value<QImage>();
    }

    // The drawing the renderer's result must equal pixel for pixel; the third argument is given a
    // lambda that does nothing.
    static QImage Direct(const PreviewRequest &request)
    {
        QImage surface(kFrame, QImage::Format_RGB32);
        EXPECT_TRUE(DrawPicture(surface, request, [] {}));
        return surface;
    }

    QTemporaryDir folder;
    PreviewRenderer renderer;
};

// The fields fill a PreviewRequest in order after the picture's path.
struct WayCase {
    int w, h;
    bool shrink;
    double offsetX, offsetY;
};

void PrintTo(const WayCase &c, std::ostream *out)
{
    *out << c.w << 'x' << c.h << (c.shrink ? " shrunk" : "") << " offsets " << c.offsetX << ' '
         << c.offsetY;
}

class RendererWays : public Renderer, public testing::WithParamInterface<WayCase> {};

// Off the user-interface thread, every way draws the same pixels as a drawing on it.
TEST_P(RendererWays, DrawTheSamePixelsAsADirectDrawing)
{
    const WayCase c = GetParam();
    const QString path = Save(QString("%1x%2.png").arg(c.w).arg(c.h), PatternImage(c.w, c.h));
    const PreviewRequest request{path, c.shrink, c.offsetX, c.offsetY};
    EXPECT_EQ(Rendered(request), Direct(request));
}

// Pictures smaller than, equal to and larger than the frame, a 2000 x 1 strip, an odd width of
// 595, offsets of zero, of ±1e300, and one with the floating-point rounding of -0.3.
INSTANTIATE_TEST_SUITE_P(
    Table, RendererWays,
    testing::Values(WayCase{400, 300, false, -0.1, -0.1}, WayCase{400, 300, true, 0.4, -0.4},
                    WayCase{600, 500, true, -0.1, -0.1}, WayCase{1600, 1200, true, 0.3, 0.3},
                    WayCase{3000, 1000, true, -0.1, -0.1}, WayCase{2000, 1, true, -0.1, -0.1},
                    WayCase{1600, 1200, false, -0.1, -0.1}, WayCase{1600, 1200, false, 0, 0},
                    WayCase{1600, 1200, false, -0.30000000000000004, 0.4},
                    WayCase{600, 300, false, -0.1, -0.1}, WayCase{595, 900, false, -0.4, 0.1},
                    WayCase{1600, 1200, false, 1e300, -1e300}));

TEST_F(Renderer, ASupersededRequestIsNeverDrawn)
{
    const QString first = Save("first.png", PatternImage(3000, 2000));
    const QString second = Save("second.png", PatternImage(400, 300));
    QSignalSpy drawn(&renderer, &PreviewRenderer::Drawn);
    // The large first picture is still being drawn when the second request comes in.
    renderer.Draw({first, true, -0.1, -0.1}, kFrame);
    renderer.Draw({second, false, -0.1, -0.1}, kFrame);
    ASSERT_TRUE(drawn.wait(20000));
    // One drawing at a time, in order: the first one's result, had it not been dropped, was
    // queued before the second's.
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn.at(0).at(0).value<QImage>(), Direct({second, false, -0.1, -0.1}));
    // Nothing is left pending once the second drawing is out.
    EXPECT_FALSE(renderer.Busy());
}

TEST_F(Renderer, UnchangedFileIsDrawnAgainWithoutDecodingAndAChangedOneAfresh)
{
    const QString path = Save("reel.png", PatternImage(400, 300));
    const PreviewRequest request{path, false, -0.1, -0.1};
    const QImage first = Rendered(request);

    // Drawn again at once from what was kept, without a worker.
    QSignalSpy drawn(&renderer, &PreviewRenderer::Drawn);
    renderer.Draw(request, kFrame);
    // No wait: the kept frame is emitted inside Draw.
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn.at(0).at(0).value<QImage>(), first);

    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Saving again over the same path gives the file new times, so the renderer must decode it
    // afresh.
    Save("reel.png", red);
    const QImage changed = Rendered(request);
    EXPECT_EQ(changed.pixel(300, 250), qRgb(255, 0, 0));
}

// Same inode, same size, the old modification time put back: only the change time moved.
TEST_F(Renderer, PictureRewrittenInPlaceWithItsOldTimeIsDrawnAfresh)
{
    // A BMP of the same size and format has the same byte count whatever its pixels, which lets
    // the size check below hold.
    const QString path = Save("reel.bmp", PatternImage(400, 300));
    const PreviewRequest request{path, false, -0.1, -0.1};
    Rendered(request);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    Save("reel.bmp", red);
    // Access and modification times are put back; the change time cannot be set this way and so
    // moves.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino);
    ASSERT_EQ(after.st_size, before.st_size);

    EXPECT_EQ(Rendered(request).pixel(300, 250), qRgb(255, 0, 0));
}

TEST_F(Renderer, WhatCannotBeLoadedIsSaidAndNothingDrawn)
{
    // Both undecodable contents and a missing file must emit NotLoadable, and neither may emit
    // Drawn.
    QSignalSpy notLoadable(&renderer, &PreviewRenderer::NotLoadable);
    QSignalSpy drawn(&renderer, &PreviewRenderer::Drawn);
    QFile broken(folder.filePath("broken.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    renderer.Draw({broken.fileName(), false, -0.1, -0.1}, kFrame);
    EXPECT_TRUE(notLoadable.wait(20000));
    renderer.Draw({folder.filePath("missing.png"), false, -0.1, -0.1}, kFrame);
    EXPECT_TRUE(notLoadable.wait(20000));
    EXPECT_TRUE(drawn.isEmpty());
}

TEST_F(Renderer, KeptDrawingsStayWithinTheirBoundDroppingTheLeastRecentlyUsed)
{
    // Room for two frames of 600 x 500 pixels, not three.
    PreviewRenderer small(5 * kFrame.width() * kFrame.height() * 4 / 2);
    std::vector<PreviewRequest> requests;
    for (int i = 0; i < 3; ++i)
        requests.push_back(
            {Save(QString("%1.png").arg(i), PatternImage(300 + i, 200)), false, 0, 0});
    const auto draw = [&small](const PreviewRequest &request) {
        QSignalSpy drawn(&small, &PreviewRenderer::Drawn);
        small.Draw(request, kFrame);
        // True when the frame was emitted during Draw, that is, served from what was kept.
        const bool atOnce = !drawn.isEmpty();
        if (!atOnce) {
            EXPECT_TRUE(drawn.wait(20000));
        }
        return atOnce;
    };
    for (const PreviewRequest &request : requests)
        EXPECT_FALSE(draw(request));
    EXPECT_LE(small.CachedBytes(), 5 * kFrame.width() * kFrame.height() * 4 / 2);
    // After 0, 1 and 2 were drawn, 0 was dropped; drawing 2 and then 1 from what was kept leaves 0
    // to be decoded again.
    EXPECT_TRUE(draw(requests[2]));
    EXPECT_TRUE(draw(requests[1]));
    EXPECT_FALSE(draw(requests[0])) << "the least recently used went first";
}

} // namespace
