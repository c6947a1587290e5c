/*
 * Tests how the form's preview frame draws a record's picture: shown at its own size, shrunk by a
 * factor and centred, or panned by the record's offsets, with a caption at the lower left. Most
 * tests write generated pictures into a temporary folder and point record 1 at one through Draw.
 * They then read pixels back from the frame's surface and compare them with Pattern, so each
 * pixel's source position can be checked. Other tests drive the arrow buttons and the shrink box,
 * which draw through the view's timer. Files that cannot be loaded must leave the earlier drawing
 * in place.
 */
#include "AnsiText.h"
#include "FormFixture.h"
#include "GifFile.h"
#include "HangGuard.h"
#include "PictureFrame.h"
#include "RecordsEdit.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImageReader>
#include <QTemporaryDir>

#include <cmath>
#include <sys/stat.h>

namespace {

// Every pixel of a picture tells where it lies.
QRgb Pattern(int x, int y)
{
    // Red and green hold the low 8 bits of x and y, and blue packs the next 4 bits of each, so
    // every pixel of a picture below 4096 pixels a side is distinct; Pattern(399, 299) is
    // qRgb(143, 43, 0x11).
    return qRgb(x & 0xFF, y & 0xFF, (x >> 8) << 4 | y >> 8);
}

QImage PatternImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // Format_RGB32 stores one QRgb per pixel, so each scan line is filled as an array instead
        // of calling setPixel for every pixel.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = Pattern(x, y);
    }
    return image;
}

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// The form's picture frame at a client size of 600 x 500, drawing pictures of record 1.
class Preview : public FormTest {
protected:
    // The frame's size is fixed so that every expected position below is fixed too, such as (600 -
    // 400) / 2 = 100 for the left edge of a centred 400-pixel picture.
    Preview() { picture()->setFixedSize(600, 500); }

    PictureFrame *picture() const { return control<PictureFrame>(IDC_PICTURE); }
    const QImage &surface() const { return picture()->Surface(); }
    QRgb at(int x, int y) const { return surface().pixel(x, y); }

    // Qt picks the file format from the name's extension; a failed save fails the test, but the
    // path is still returned.
    QString Save(const QString &name, const QImage &image) const
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Writes the bytes unchanged, for files built byte by byte, such as the GIF and the altered
    // JPEGs below.
    QString SaveBytes(const QString &name, const QByteArray &bytes) const
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Sets record 1's path, offsets and shrink box directly in the document and draws at once by
    // calling DrawPreview, not through the timer; the path drawn is the one read back from the
    // document after conversion.
    void Draw(const QString &path, bool shrink, double offsetX = -0.1, double offsetY = -0.1)
    {
        RecordsEdit(document)->m_image[0] = QStringToAnsi(path);
        RecordsEdit(document)->m_offsetX[0] = offsetX;
        RecordsEdit(document)->m_offsetY[0] = offsetY;
        control<QCheckBox>(IDC_SHRINK)->setChecked(shrink);
        view().DrawPreview(document.Records().m_image[0]);
    }

    // Both edges of the rectangle are inclusive; any pixel with a gray level below 100 counts,
    // which is how the tests find drawn text such as the caption or the wait text.
    bool HasDarkPixel(const QRect &area) const
    {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(at(x, y)) < 100)
                    return true;
            }
        }
        return false;
    }

    QTemporaryDir folder;
};

TEST_F(Preview, CentredPictureKeepsItsSizeWithTheCaptionBelowLeft)
{
    Draw(Save("400x300.png", PatternImage(400, 300)), true);
    // 400 x 300 fits the frame, so shrinking leaves it at its size: its corner lands at ((600 -
    // 400) / 2, (500 - 300) / 2) = (100, 100) and its last pixel at (499, 399), with white just
    // outside it and black at the frame's edge.
    EXPECT_EQ(at(100, 100), Pattern(0, 0));
    EXPECT_EQ(at(499, 399), Pattern(399, 299));
    EXPECT_EQ(at(99, 100), kWhite);
    EXPECT_EQ(at(500, 399), kWhite);
    EXPECT_EQ(at(0, 250), kBlack);
    EXPECT_EQ(at(599, 499), kBlack);
    EXPECT_TRUE(HasDarkPixel(QRect(10, 480, 70, 18)));

    // Integer halving gives (600 - 599) / 2 = 0, so this picture starts at the frame's corner.
    Draw(Save("599x499.png", PatternImage(599, 499)), false);
    EXPECT_EQ(at(0, 0), Pattern(0, 0));
    EXPECT_EQ(at(598, 300), Pattern(598, 300));

    // A BMP must be placed exactly as the PNG of the same size was.
    Draw(Save("400x300.bmp", PatternImage(400, 300)), false);
    EXPECT_EQ(at(100, 100), Pattern(0, 0));
    EXPECT_EQ(at(499, 399), Pattern(399, 299));
}

// One shrink case: the picture's size, where the shrunk copy's corner falls in the frame, the
// copy's size, and the factor that maps copy pixels back to picture pixels.
struct ShrunkCase {
    int w, h;
    QPoint corner;
    QSize copy;
    double factor;
};

// Names a case in test output by its picture size.
void PrintTo(const ShrunkCase &c, std::ostream *out)
{
    *out << c.w << 'x' << c.h;
}

class ShrunkPreview : public Preview, public testing::WithParamInterface<ShrunkCase> {};

TEST_P(ShrunkPreview, SamplesTheNearestPixelAndCentresTheCopy)
{
    const ShrunkCase c = GetParam();
    // Offsets of 0.3 are passed, yet the expected corners are the centred ones, so the test also
    // holds that a shrunk copy is not panned.
    Draw(Save("shrunk.png", PatternImage(c.w, c.h)), true, 0.3, 0.3);
    // Checks the copy's first, an inner and its last pixel; each must read the picture pixel at
    // its coordinates times the factor, truncated, so copy pixel (166, 208) of the 600 x 500 case
    // reads Pattern(199, 249).
    for (const QPoint copyPixel : {QPoint(0, 0), QPoint(c.copy.width() / 3, c.copy.height() / 2),
                                   QPoint(c.copy.width() - 1, c.copy.height() - 1)}) {
        const QPoint frame = c.corner + copyPixel;
        // Points outside the frame's inner area are skipped, as happens with the negative corners
        // of the larger cases or in the lowest rows.
        if (!QRect(1, 1, 598, 470).contains(frame))
            continue;
        EXPECT_EQ(at(frame.x(), frame.y()), Pattern(static_cast<int>(copyPixel.x() * c.factor),
                                                    static_cast<int>(copyPixel.y() * c.factor)))
            << c.w << "x" << c.h << " at " << frame.x() << "," << frame.y();
    }
    // Where the copy starts right of the frame's left edge, the pixel just left of it must be
    // white background.
    if (c.corner.x() > 1) {
        EXPECT_EQ(at(c.corner.x() - 1, c.corner.y() + 1), kWhite);
    }
}

// Each factor is the integer quotient of the picture's width by 600 plus 0.2, each copy side is
// the picture side divided by it and truncated, and the corner is (600 - copy) / 2 in integers.
// For 1600 x 1200: 1600 / 600 = 2 gives 2.2, 1600 / 2.2 = 727.27 gives 727, and (600 - 727) / 2
// truncates to -63.
INSTANTIATE_TEST_SUITE_P(Table, ShrunkPreview,
                         testing::Values(ShrunkCase{600, 500, {50, 42}, {500, 416}, 1.2},
                                         ShrunkCase{1600, 1200, {-63, -22}, {727, 545}, 2.2},
                                         ShrunkCase{3000, 1000, {12, 154}, {576, 192}, 5.2},
                                         ShrunkCase{1000, 700, {-116, -41}, {833, 583}, 1.2}));

TEST_F(Preview, PannedPictureIsCutToTheFrameAndWhiteWhereItEnds)
{
    Draw(Save("1600x1200.png", PatternImage(1600, 1200)), false);
    // Unshrunk and larger than the frame, the window starts at ((1600 - 600) / 2 + 1600 × -0.1,
    // (1200 - 500) / 2 + 1200 × -0.1) = (340, 230); with offsets of 0 below, it starts at the
    // centred (500, 350).
    EXPECT_EQ(at(0, 0), Pattern(340, 230));
    EXPECT_EQ(at(599, 499), Pattern(939, 729));
    Draw(Save("1600x1200.png", PatternImage(1600, 1200)), false, 0, 0);
    EXPECT_EQ(at(0, 0), Pattern(500, 350));

    Draw(Save("600x300.png", PatternImage(600, 300)), false);
    // For 600 x 300 at -0.1 the source origin is (0 - 60, -100 - 30), so the picture lands at (60,
    // 130), with white left of it and below its last row at frame y 429.
    EXPECT_EQ(at(60, 130), Pattern(0, 0));
    EXPECT_EQ(at(59, 130), kWhite);
    EXPECT_EQ(at(300, 430), kWhite);
    EXPECT_EQ(at(598, 429), Pattern(538, 299));

    Draw(Save("595x900.png", PatternImage(595, 900)), false);
    // For 595 x 900, (595 - 600) / 2 = -2 in integers, and -2 - 59.5 truncates to -61, so picture
    // column 0 lands at frame x 61; in y, 200 - 90 = 110 puts picture row 111 at frame y 1.
    EXPECT_EQ(at(61, 1), Pattern(0, 111));
    EXPECT_EQ(at(60, 1), kWhite);
}

// A record file may hold offsets far beyond any picture: the frame is white with the caption.
TEST_F(Preview, OffsetsFarOutsideThePictureLeaveTheFrameWhiteWithTheCaption)
{
    const QString path = Save("1600x1200.png", PatternImage(1600, 1200));
    // Each pair puts the window far past every edge of the picture, at positions far outside the
    // range of int.
    for (const double offset : {1e300, -1e300, 1e10}) {
        Draw(path, false, offset, -offset);
        EXPECT_EQ(at(1, 1), kWhite) << offset;
        EXPECT_EQ(at(300, 250), kWhite) << offset;
        EXPECT_TRUE(HasDarkPixel(QRect(10, 480, 70, 18))) << offset;
    }
    // NaN offsets must draw the picture from its corner, which at(1, 1) showing Pattern(1, 1)
    // checks.
    Draw(path, false, std::nan(""), std::nan(""));
    EXPECT_EQ(at(1, 1), Pattern(1, 1));
}

// A camera photo decodes only the window the frame shows, with the same pixels.
TEST_F(Preview, PannedJpegDecodesTheWindowWithTheSamePixelsAsAWholeDecode)
{
    const QString path = Save("photo.jpg", PatternImage(2000, 1500));
    // The reference is a whole decode of the same lossy file, so the frame is compared with
    // decoded pixels rather than with Pattern.
    const QImage whole = QImageReader(path).read();
    Draw(path, false, 0.2, -0.3);
    // Source origin as in the panned PNG cases: 2000 × 0.2 + (2000 - 600) / 2 = 1100 and 1500 ×
    // -0.3 + (1500 - 500) / 2 = 50.
    const int sx = static_cast<int>(2000 * 0.2 + 700), sy = static_cast<int>(1500 * -0.3 + 500);
    for (const QPoint p : {QPoint(1, 1), QPoint(300, 200), QPoint(598, 498)})
        EXPECT_EQ(at(p.x(), p.y()), whole.pixel(sx + p.x(), sy + p.y())) << p.x() << "," << p.y();
}

TEST_F(Preview, ArrowClicksPanThroughTheTimerAndRoundAsDoublesDo)
{
    const QString path = Save("1600x1200.png", PatternImage(1600, 1200));
    RecordsEdit(document)->m_image[0] = QStringToAnsi(path);
    // Waits until no drawing is pending, so the clicks start from a settled preview.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view().PreviewPending(); }, 20000));
    click(IDC_PAN_RIGHT);
    click(IDC_PAN_RIGHT);
    EXPECT_EQ(document.Records().m_offsetX[0], -0.30000000000000004);
    // The clicks only start the timer; the frame changes once it fires.
    EXPECT_TRUE(view().PreviewTimer().isActive());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !view().PreviewPending(); }, 20000));
    // 500 + 1600 × -0.30000000000000004 must become column 19 by truncation, not 20 by rounding;
    // row 231 is 350 - 120 + 1.
    EXPECT_EQ(at(0, 1), Pattern(19, 231)); // trunc(19.999999999999943)
    EXPECT_TRUE(document.IsModified());
}

TEST_F(Preview, ArrowsStepToTheirBoundsThenNeitherStepNorDraw)
{
    // Five steps up or left and eight down or right reach a bound; the click after that must
    // neither change the offset nor start the timer.
    const std::pair<int, int> clicks[] = {
        {IDC_PAN_UP, 5}, {IDC_PAN_LEFT, 5}, {IDC_PAN_DOWN, 8}, {IDC_PAN_RIGHT, 8}};
    for (const auto &[id, steps] : clicks) {
        for (int i = 0; i < steps; ++i) {
            // Waiting for the timer to stop before each click shows that every click within the
            // bounds starts it again.
            ASSERT_TRUE(
                QTest::qWaitFor([this] { return !view().PreviewTimer().isActive(); }, 20000));
            click(id);
            EXPECT_TRUE(view().PreviewTimer().isActive()) << id << " step " << i;
        }
        ASSERT_TRUE(QTest::qWaitFor([this] { return !view().PreviewTimer().isActive(); }, 20000));
        click(id);
        EXPECT_FALSE(view().PreviewTimer().isActive()) << id;
    }
    // After eight steps down and eight right, both offsets rest exactly on -0.4.
    EXPECT_EQ(document.Records().m_offsetY[0], -0.4);
    EXPECT_EQ(document.Records().m_offsetX[0], -0.4);
}

TEST_F(Preview, PalettePictureShrinksWithItsOwnColours)
{
    QImage indexed(1200, 1000, QImage::Format_Indexed8);
    // Only three colours, so each expected pixel is found in the table by its index.
    indexed.setColorTable({qRgb(200, 30, 40), qRgb(10, 120, 220), qRgb(250, 250, 0)});
    for (int y = 0; y < 1000; ++y) {
        for (int x = 0; x < 1200; ++x)
            indexed.setPixel(x, y, (x / 7 + y / 5) % 3);
    }
    const QString gif = SaveBytes("reel.gif", GifFile(indexed));
    Draw(gif, true);
    const double f = 2.2; // 1200 / 600 = 2, 1000 / 500 = 2
    // 1200 / 2.2 and 1000 / 2.2 truncate to a copy of 545 x 454, centred at (27, 23).
    const QPoint corner(0 + (600 - 545) / 2, (500 - 454) / 2);
    for (const QPoint p : {QPoint(0, 0), QPoint(100, 77), QPoint(544, 453)}) {
        const int index =
            indexed.pixelIndex(static_cast<int>(p.x() * f), static_cast<int>(p.y() * f));
        // The colour must come from the GIF's own table, taken at the picture pixel that the copy
        // pixel samples.
        EXPECT_EQ(at(corner.x() + p.x(), corner.y() + p.y()), indexed.color(index));
    }
}

TEST_F(Preview, WaitTextStaysWhereACopyCannotBeMade)
{
    // By the table's rule a width of 2000 gives a factor of 3.2, and the single row shrinks to 1 /
    // 3.2, truncated to 0, so no copy can exist.
    Draw(Save("2000x1.png", PatternImage(2000, 1)), true);
    // The wait text near the middle stays, nothing is drawn above it, and the caption still shows.
    EXPECT_TRUE(HasDarkPixel(QRect(250, 250, 100, 16)));
    EXPECT_FALSE(HasDarkPixel(QRect(200, 100, 200, 100)));
    EXPECT_TRUE(HasDarkPixel(QRect(10, 480, 70, 18)));
}

TEST_F(Preview, WhatCannotBeLoadedKeepsThePreviousDrawingAndAnEmptyPathClears)
{
    Draw(Save("400x300.png", PatternImage(400, 300)), false);
    const QImage before = surface();

    QByteArray bomb;
    {
        QBuffer buffer(&bomb);
        buffer.open(QIODevice::WriteOnly);
        // A small valid JPEG is made first, so only its start-of-frame size fields need changing.
        PatternImage(16, 16).save(&buffer, "JPEG");
    }
    // Start of frame: FF C0, length, precision, then height and width.
    const qsizetype sof = bomb.indexOf("\xFF\xC0");
    // The marker must be found past the file's first byte before its fields are patched.
    ASSERT_GT(sof, 0);
    bomb[sof + 5] = bomb[sof + 7] = '\xEA';
    bomb[sof + 6] = bomb[sof + 8] = '\x60'; // 60000 x 60000
    // A missing file, bytes that are no picture, and a header declaring a huge size must each
    // leave the surface unchanged.
    for (const QString &path :
         {folder.filePath("missing.png"), SaveBytes("broken.jpg", "not a picture"),
          SaveBytes("bomb.jpg", bomb)}) {
        Draw(path, true);
        EXPECT_EQ(surface(), before) << path.toStdString();
    }

    // An empty path clears the frame: black edge, white inside, and neither caption nor any other
    // text.
    view().DrawPreview({});
    EXPECT_EQ(at(0, 0), kBlack);
    EXPECT_EQ(at(300, 250), kWhite);
    EXPECT_FALSE(HasDarkPixel(QRect(1, 1, 598, 498)));
}

// The timer's drawing, made on a worker thread, keeps the earlier picture too.
TEST_F(Preview, TimedDrawingOfWhatCannotBeLoadedKeepsTheEarlierPicture)
{
    const auto redraw = [this] {
        // Clicking the shrink box redraws through the timer, unlike Draw, which draws at once.
        QTest::mouseClick(control<QCheckBox>(IDC_SHRINK), Qt::LeftButton);
    };
    RecordsEdit(document)->m_image[0] = QStringToAnsi(Save("400x300.png", PatternImage(400, 300)));
    redraw();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view().PreviewPending(); }, 20000));
    EXPECT_EQ(at(100, 100), Pattern(0, 0));
    const QImage before = surface();

    // Only the path changes; nothing is redrawn until the box is clicked again.
    RecordsEdit(document)->m_image[0] = QStringToAnsi(folder.filePath("missing.png"));
    redraw();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view().PreviewPending(); }, 20000));
    EXPECT_EQ(surface(), before);
}

// A drawing that finishes after the record changed, before the timer fires for the new one,
// is the old record's picture: it is never shown beside the new record.
TEST_F(Preview, DrawingForThePreviousRecordIsNeverShown)
{
    QImage blue(400, 300, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // Record 2's picture is plain blue, so a blue centre pixel can only come from it.
    RecordsEdit(document)->m_count = 2;
    RecordsEdit(document)->m_image[0] = QStringToAnsi(Save("pattern.png", PatternImage(400, 300)));
    RecordsEdit(document)->m_image[1] = QStringToAnsi(Save("blue.png", blue));
    // Reloads the view so it knows of the second record.
    view().OnInitialUpdate(&document);

    QList<QRgb> drawn;
    // Records the centre pixel each time a drawing is shown; the first one must already be record
    // 2's.
    QObject::connect(&view(), &CKorlavoView::PreviewDrawn, &view(), [&] { drawn << at(300, 250); });
    view().OnTimer(); // record 1's picture is being drawn ...
    selectRecord(1);  // ... when record 2 is chosen
    ASSERT_TRUE(QTest::qWaitFor([&] { return !drawn.isEmpty(); }, 20000));
    EXPECT_EQ(drawn.first(), qRgb(0, 0, 255));
}

// A pipe or a device named as a picture is not loadable; reading it would wait for ever.
TEST_F(Preview, PictureThatIsAPipeOrADeviceIsNotLoadedAndNeverHangs)
{
    Draw(Save("400x300.png", PatternImage(400, 300)), false);
    const QImage before = surface();
    const QString fifo = folder.filePath("fifo.jpg");
    // A fifo with no writer blocks whoever opens it for reading; /dev/zero never ends.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const HangGuard guard("drawing a pipe as a picture");
    for (const QString &path : {fifo, QString("/dev/zero"), QString("/dev/tty")}) {
        Draw(path, false);
        EXPECT_EQ(surface(), before) << path.toStdString();
    }
}

TEST_F(Preview, FortyEightMegapixelPhotoLoads)
{
    // 8000 x 6000 is 48 million pixels, filled with one colour, so the lossy decode of the centre
    // stays within 6 of it.
    QImage photo(8000, 6000, QImage::Format_RGB32);
    photo.fill(qRgb(200, 40, 40));
    const QString path = Save("48mp.jpg", photo);
    Draw(path, true);
    const QRgb middle = at(300, 250);
    EXPECT_NEAR(qRed(middle), 200, 6);
    EXPECT_NEAR(qGreen(middle), 40, 6);
}

// Orientation tags of cameras are not applied: the stored offsets mean the same everywhere.
TEST_F(Preview, PictureIsShownAsStoredWithoutTurningItByItsCameraTag)
{
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::black);
        image.save(&buffer, "JPEG");
    }
    // APP1 "Exif" with one entry: orientation 6, turned a quarter clockwise.
    const QByteArray exif("\xFF\xE1\x00\x22"
                          "Exif\0\0"
                          "II*\0\x08\0\0\0"
                          "\x01\0"
                          "\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"
                          "\0\0\0\0",
                          36);
    // Inserted right after the two-byte start-of-image marker, where an APP1 segment may stand.
    jpeg.insert(2, exif);
    Draw(SaveBytes("turned.jpg", jpeg), false);
    // The unturned 400 x 300 picture spans (100, 100) to (499, 399), so (101, 101) lies inside it
    // and is dark, and (120, 60) lies above its first row.
    EXPECT_LT(qGray(at(101, 101)), 30);
    EXPECT_EQ(at(120, 60), kWhite); // inside a picture turned to 300 x 400
}

} // namespace
