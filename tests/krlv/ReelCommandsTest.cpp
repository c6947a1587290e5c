// krlv measure and krlv calibrate, run as a process the way a script would run them.

#include "AnsiText.h"
#include "ExifSegment.h"
#include "KrlvProcess.h"
#include "RecordFileWriter.h"
#include "ReelLabelPhoto.h"
#include "ReelPhotoImage.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// `count` points around the rim at `radiusMm`, from `first` radians on, moved `missPx` outwards.
QStringList RimPoints(const ReelScene &scene, double radiusMm, int count, double first = 0,
                      double missPx = 0)
{
    // Each point sits at angle 2π·i/count + first, so the points divide the rim evenly; with count
    // 8 and first 0.3 they lie 45 degrees apart, starting 0.3 radians round.
    QStringList points;
    for (int i = 0; i < count; ++i) {
        // ReelPointInPhoto gives the pixel where the scene draws the reel at that radius in
        // millimetres and that angle, so the points follow the rim as drawn, tilt included.
        const Point p = ReelPointInPhoto(scene, radiusMm, 2 * std::numbers::pi * i / count + first);
        // The miss is applied along the line from the scene's centre through the point. Dividing
        // by the length gives a unit direction, so missPx of 7 moves the point 7 pixels outwards,
        // off the rim it lay on.
        const double dx = p.x - scene.centre.x, dy = p.y - scene.centre.y;
        const double length = std::hypot(dx, dy);
        // Seventeen significant digits let each double read back as the same value. The exact case
        // relies on this to hold its sizes to 1e-6.
        points << QStringLiteral("%1,%2")
                      .arg(p.x + dx / length * missPx, 0, 'g', 17)
                      .arg(p.y + dy / length * missPx, 0, 'g', 17);
    }
    return points;
}

// A 7-inch reel, 178 mm flange, 150 mm of tape on a 60 mm hub, tilted 20 degrees.
class KrlvMeasure : public testing::Test {
protected:
    // Each test gets its own fixture, so every test draws a fresh photo in its own temporary
    // folder. Only the tilt and blur are set here; the 800 x 600 photo and 3 pixels per mm the
    // tests expect come from the scene's other values.
    void SetUp() override
    {
        m_scene.tiltDegrees = 20;
        m_scene.blurPixels = 1;
        ASSERT_TRUE(ReelPhotoImage(m_scene).save(m_photo));
    }

    // The points start 0.3 radians round the rim, not at 0, and the option name leads them, as the
    // command line wants them.
    QStringList Rim(const char *option, double radiusMm, int count, double missPx = 0) const
    {
        return QStringList{option} + RimPoints(m_scene, radiusMm, count, 0.3, missPx);
    }

    // The radii are half the fixture's diameters: 89 for the 178 mm flange, 75 for 150 mm of tape
    // and 30 for the 60 mm hub. So p0 should read 60, and p4, the tape on one side, (150 − 60) / 2
    // = 45.
    QStringList Measure(int count, double missPx = 0) const
    {
        return QStringList{"measure", m_photo} + Rim("--flange", 89, count, missPx) +
               Rim("--roll", 75, count, missPx) + Rim("--hub", 30, count, missPx) +
               QStringList{"--flange-mm", "178"};
    }

    // RimPoints reads this scene to place the points where the photo drew the rims.
    ReelScene m_scene;
    QTemporaryDir m_dir;
    // m_dir is declared before m_photo, so it is already constructed when this initializer asks it
    // for a path; swapping the two declarations would ask an unconstructed QTemporaryDir.
    QString m_photo = m_dir.filePath("reel.png");
};

// The four numbers of the plain output.
std::vector<double> Values(const QString &line)
{
    // The pattern is anchored at both ends and takes the trailing newline, so any extra word or
    // line in the plain output fails the match. It is static, so it is compiled once.
    static const QRegularExpression form(R"(^p0=(\S+) p4=(\S+) roll_mm=(\S+) mm_per_px=(\S+)\n$)");
    const auto match = form.match(line);
    // On a failed match the captures are empty and read as 0, so the callers' EXPECT_NEARs fail
    // too, and all four values are still pushed for them to index.
    EXPECT_TRUE(match.hasMatch()) << line.toStdString();
    std::vector<double> values;
    for (int i = 1; i <= 4; ++i)
        values.push_back(match.captured(i).toDouble());
    return values;
}

TEST_F(KrlvMeasure, PointsOnTheRimsGiveTheReelsSizes)
{
    // Eight points exactly on each rim: the fits should be exact, so the tolerances only allow for
    // rounding. mm_per_px is 178 mm over 534 pixels, 1/3.
    const KrlvRun exact = Krlv(Measure(8));
    ASSERT_EQ(exact.exitCode, 0) << exact.err;
    const auto values = Values(QString::fromStdString(exact.out));
    EXPECT_NEAR(values[0], 60, 1e-6);
    EXPECT_NEAR(values[1], 45, 1e-6);
    EXPECT_NEAR(values[2], 150, 1e-6);
    EXPECT_NEAR(values[3], 1 / 3.0, 1e-9);

    // Every point lies 7 pixels outside its rim, and --snap must bring the sizes back within 0.3
    // mm, about one pixel at 1/3 mm per pixel.
    const KrlvRun snapped = Krlv(Measure(8, 7) << "--snap");
    ASSERT_EQ(snapped.exitCode, 0) << snapped.err;
    const auto onTheRims = Values(QString::fromStdString(snapped.out));
    EXPECT_NEAR(onTheRims[0], 60, 0.3);
    EXPECT_NEAR(onTheRims[1], 45, 0.3);

    // The JSON keeps its keys in a fixed order and adds the p4 range. camera_mm and focal_35mm are
    // null for this photo, which tells no focal length, unlike the phone JPEG further on.
    const KrlvRun json = Krlv(Measure(4) << "--json");
    ASSERT_EQ(json.exitCode, 0);
    EXPECT_TRUE(
        QRegularExpression(
            R"(^\{"p0": [-0-9.e]+, "p4": [-0-9.e]+, "roll_mm": [-0-9.e]+, "mm_per_px": [-0-9.e]+, )"
            R"("p4_low": [-0-9.e]+, "p4_high": [-0-9.e]+, "camera_mm": null, "focal_35mm": null\}\n$)")
            .match(QString::fromStdString(json.out))
            .hasMatch())
        << json.out;
}

// With the tape's values the count comes too, and the counts over the range of p4 the photo
// supports, which holds p4.
TEST_F(KrlvMeasure, TheTapesValuesGiveTheCountAndTheCountsOverTheRange)
{
    // estimate takes the six columns in record order: hub, flange, thickness, pitch, one side and
    // ratio. It prints the count first, and measure must give the same count for the same values.
    const KrlvRun estimate = Krlv({"estimate", "60", "178", "1.0", "4", "45", "0.9"});
    ASSERT_EQ(estimate.exitCode, 0) << estimate.err;
    // The count is the first word; if there were no space, npos would make substr take the whole
    // output.
    const std::string count = estimate.out.substr(0, estimate.out.find(' '));

    // --tape gives the three columns a photo cannot measure, in this order: thickness 1.0, pitch 4
    // and ratio 0.9.
    const KrlvRun json = Krlv(Measure(8) << "--tape"
                                         << "1.0"
                                         << "4"
                                         << "0.9"
                                         << "--json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto match =
        QRegularExpression(R"("p4": ([0-9.e]+), .*"p4_low": ([0-9.e]+), "p4_high": ([0-9.e]+), )"
                           R"(.*"count": ([0-9]+), "counts": \[([0-9, ]+)\]\}\n$)")
            .match(QString::fromStdString(json.out));
    ASSERT_TRUE(match.hasMatch()) << json.out;
    // The range must bracket p4 strictly. The single count must equal the estimate of the measured
    // values, and the list of counts over the range must contain it.
    EXPECT_LT(match.captured(2).toDouble(), match.captured(1).toDouble());
    EXPECT_GT(match.captured(3).toDouble(), match.captured(1).toDouble());
    EXPECT_EQ(match.captured(4).toStdString(), count);
    EXPECT_TRUE(match.captured(5).split(", ").contains(QString::fromStdString(count))) << json.out;

    const KrlvRun text = Krlv(Measure(8) << "--tape"
                                         << "1.0"
                                         << "4"
                                         << "0.9");
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The plain form adds count= and counts= lines after the sizes.
    EXPECT_NE(text.out.find("\ncount=" + count + "\ncounts="), std::string::npos) << text.out;

    // --tape with only two of its three values is a usage error, exit 2.
    EXPECT_EQ(Krlv(Measure(8) << "--tape"
                              << "1.0"
                              << "4")
                  .exitCode,
              2);
}

// A phone's photo tells its focal length: the camera's distance follows, and the rims are
// corrected for their depths.
TEST_F(KrlvMeasure, APhotoWithItsFocalLengthGivesTheCamerasDistance)
{
    // SavePhoneJpeg writes the drawn photo as a JPEG with a 35 mm-equivalent focal length of 26,
    // which measure reports as focal_35mm.
    const QString phone = m_dir.filePath("phone.jpg");
    ASSERT_TRUE(SavePhoneJpeg(ReelPhotoImage(m_scene), phone, 26));
    QStringList args = Measure(8);
    // Only the photo's path changes; the points stay those of the same scene.
    args[1] = phone;
    const KrlvRun json = Krlv(args << "--json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto match = QRegularExpression(R"("camera_mm": ([0-9.e]+), "focal_35mm": 26\}\n$)")
                           .match(QString::fromStdString(json.out));
    // Expected distance: 26 mm against the 35 mm frame's 43.2666 mm diagonal, scaled to the
    // photo's 1000-pixel diagonal, is about 600.9 pixels of focal length. Times 89 mm over 267
    // pixels of flange radius, that gives about 200.3 mm, held to 1 mm.
    ASSERT_TRUE(match.hasMatch()) << json.out;
    // 178 mm drawn 534 pixels wide on an 800 x 600 photo taken at 26 mm.
    EXPECT_NEAR(match.captured(1).toDouble(), 26 * 1000 / 43.2666 * 89 / 267, 1);
}

TEST_F(KrlvMeasure, WrongSyntaxShowsTheUsage)
{
    // Three points per rim, the fewest accepted, so removing or spoiling one option makes a short
    // and clear case.
    const QStringList good = Measure(3);
    // Removes the option and the values that follow it; the values must be its point count.
    const auto without = [&good](const QString &option, int values) {
        QStringList args = good;
        args.remove(args.indexOf(option), values + 1);
        return args;
    };
    // Points are written as x,y. A semicolon inside one makes a syntax error, not a point.
    QStringList semicolon = good;
    semicolon[semicolon.indexOf("--hub") + 1] = "12;40";
    // A coordinate that is not a finite number is refused as syntax too.
    QStringList nan = good;
    nan[nan.indexOf("--hub") + 1] = "nan,40";
    // Each case breaks the syntax one way. Here inf and nan as the flange size are usage errors,
    // while 0 in the next test and 1.7e308 later are measurement errors with exit 1. The ^178$
    // anchors replace only the flange argument, never a coordinate that contains those digits.
    // 1001 flange points is one over the 1000 a later test accepts.
    const QStringList cases[] = {
        good + QStringList{"--ellipse"},
        semicolon,
        nan,
        without("--hub", 3),
        without("--hub", 3) << "--hub", // an outline without points
        good.mid(0, good.size() - 1),   // --flange-mm without its value
        without("--flange-mm", 1),
        QStringList{"measure"} + good.mid(2), // no photo
        good + QStringList{"second.png"},
        // No flange of any size, and more points than any rim needs.
        QStringList(good).replaceInStrings(QRegularExpression("^178$"), "inf"),
        QStringList(good).replaceInStrings(QRegularExpression("^178$"), "nan"),
        good.mid(0, 2) + Rim("--flange", 89, 1001) + good.mid(good.indexOf("--roll")),
    };
    // Every syntax error must exit 2, print the usage on standard error and print nothing on
    // standard output.
    for (const QStringList &args : cases) {
        const KrlvRun run = Krlv(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.starts_with("usage: krlv")) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.empty());
    }
}

TEST_F(KrlvMeasure, WhatCannotBeMeasuredIsSaid)
{
    // Measure(3) puts exactly three values after each rim option, which replaced relies on when it
    // removes them.
    const QStringList good = Measure(3);
    const auto replaced = [&good](const QString &option, const QStringList &values) {
        QStringList args = good;
        const int at = args.indexOf(option);
        // --flange-mm has one value and each rim option three. The new values go in at the same
        // place, in order, so the option still leads them.
        args.remove(at + 1, option == "--flange-mm" ? 1 : 3);
        for (int i = 0; i < values.size(); ++i)
            args.insert(at + 1 + i, values[i]);
        return args;
    };
    QStringList otherPhoto = good;
    otherPhoto[1] = m_dir.filePath("missing.png");
    // The hub given the flange's 89 mm points lies outside the roll; mid(1) cuts off the name --x,
    // so only the points are used. Pixels run from 0 to 799 across, so -1 and 800 both lie outside
    // the 800 x 600 photo. The case without a message is the missing photo; its expected text is
    // built in the loop from its path.
    const struct {
        QStringList args;
        const char *message;
    } cases[] = {
        {replaced("--hub", {"400,300", "410,300"}), "krlv: the hub needs at least 3 points\n"},
        {replaced("--roll", {"10,10", "20,20", "30,30"}),
         "krlv: the points of the roll lie on one line\n"},
        {replaced("--hub", Rim("--x", 89, 3).mid(1)),
         "krlv: the hub does not lie inside the roll\n"},
        {replaced("--roll", {"10,10", "20,10", "10,20"}),
         "krlv: the roll does not lie inside the flange\n"},
        {replaced("--hub", {"400,300", "-1,300", "410,310"}),
         "krlv: the point -1,300 of the hub lies outside the photo (800x600 pixels)\n"},
        {replaced("--hub", {"400,300", "800,300", "410,310"}),
         "krlv: the point 800,300 of the hub lies outside the photo (800x600 pixels)\n"},
        {replaced("--flange-mm", {"0"}), "krlv: the flange diameter must be above 0 mm\n"},
        {otherPhoto, nullptr},
    };
    for (const auto &c : cases) {
        const KrlvRun run = Krlv(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args.join(' ').toStdString();
        const QString expected = c.message ? QString::fromUtf8(c.message)
                                           : "krlv: cannot read the photo " + otherPhoto[1] + "\n";
        // The whole of standard error is compared, so the message must come alone and end with
        // exactly one newline.
        EXPECT_EQ(run.err, expected.toStdString()) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.out.empty());
    }
}

// A 48-megapixel camera's JPEG decodes to 183 MiB, more than Qt allows unless told.
// A flange so large that the sizes overflow is no success, and prints nothing that is not JSON.
TEST_F(KrlvMeasure, SizesThatAreNotFiniteAreRefused)
{
    // Each rim is a few tenths of a pixel round 400,300, so the flange is 0.8 pixels across. With
    // a flange of 1.7e308 mm that is about 2.1e308 mm a pixel, beyond the largest double, so the
    // sizes turn infinite and must be refused.
    const QStringList args = {"measure",   m_photo,     "--flange",  "400.4,300", "399.6,300",
                              "400,300.4", "--roll",    "400.3,300", "399.7,300", "400,300.3",
                              "--hub",     "400.1,300", "399.9,300", "400,300.1", "--flange-mm",
                              "1.7e308",   "--json"};
    const KrlvRun run = Krlv(args);
    EXPECT_EQ(run.exitCode, 1);
    // Exit 1 and an empty standard output even with --json, so a script reading the JSON gets no
    // value at all.
    EXPECT_EQ(run.err, "krlv: the points and the flange diameter give no finite sizes\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(KrlvMeasure, AJpegCutShortIsRefused)
{
    // The buffer lives in its own scope so that it is closed, and the bytes complete, before they
    // are used.
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(ReelPhotoImage(m_scene).save(&buffer, "JPEG"));
    }
    QStringList args = Measure(3);
    // Sixteen zero bytes after a whole JPEG still read. The first two thirds of the same JPEG must
    // be refused with the plain cannot-read message and no output.
    for (const auto &[name, bytes] : {std::pair{"whole.jpg", jpeg + QByteArray(16, '\0')},
                                      std::pair{"cut.jpg", jpeg.left(jpeg.size() * 2 / 3)}}) {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Both files use the same points, since only the photo's path in args[1] changes.
        args[1] = file.fileName();
        const KrlvRun run = Krlv(args);
        if (QByteArray(name) == "whole.jpg") {
            EXPECT_EQ(run.exitCode, 0) << run.err;
        } else {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err,
                      "krlv: cannot read the photo " + file.fileName().toStdString() + "\n");
            EXPECT_EQ(run.out, "");
        }
    }
}

// A thousand points on each rim, snapped: as many as a command line may carry, quickly.
TEST_F(KrlvMeasure, ThousandSnappedPointsPerRimGiveTheReelsSizes)
{
    // Three thousand points in all, each 3 pixels outside its rim, snapped; the sizes must still
    // come within 0.3 mm.
    const KrlvRun run = Krlv(QStringList{"measure", m_photo} + Rim("--flange", 89, 1000, 3) +
                             Rim("--roll", 75, 1000, 3) + Rim("--hub", 30, 1000, 3) +
                             QStringList{"--flange-mm", "178", "--snap"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto values = Values(QString::fromStdString(run.out));
    EXPECT_NEAR(values[0], 60, 0.3);
    EXPECT_NEAR(values[1], 45, 0.3);
}

// --auto finds on the photo what is not given: a phone's JPEG of a labelled reel under a close
// tilted camera measures with no point given, or with the hub given by hand; a photo with no
// reel is refused with the outline named, nothing on the output, also with --json.
TEST(KrlvMeasureAuto, FindsTheOutlinesNotGivenAndRefusesAPhotoWithoutAReel)
{
    // A larger and noisier scene than the fixture's: the camera 350 mm away, a bore, holes, a
    // label and a rim band. So --auto sees much more on the photo than the three outlines it must
    // tell apart.
    ReelScene scene;
    scene.width = 1200;
    scene.height = 900;
    scene.centre = {600, 450};
    scene.pixelsPerMm = 4.2;
    scene.tiltDegrees = 15;
    scene.cameraMm = 350;
    scene.boreMm = 13;
    scene.label = scene.holes = scene.rimBand = true;
    scene.blurPixels = 1;
    scene.noise = 3;
    QTemporaryDir dir;
    const QString photo = dir.filePath("reel.jpg");
    // It is saved as a JPEG at quality 85, so the outlines must be found through the compression
    // too.
    ASSERT_TRUE(ReelPhotoImage(scene).save(photo, "JPEG", 85));

    // With no points at all, the flange, roll and hub are all found. The tolerances are 1 % of the
    // sizes: 0.6 of 60 and 0.45 of 45.
    const KrlvRun found = Krlv({"measure", photo, "--auto", "--flange-mm", "178"});
    ASSERT_EQ(found.exitCode, 0) << found.err;
    const auto values = Values(QString::fromStdString(found.out));
    EXPECT_NEAR(values[0], 60, 0.6);
    EXPECT_NEAR(values[1], 45, 0.45);

    // The hub is given by hand from the same scene's eight points, so --auto has only the flange
    // and the roll left to find.
    const KrlvRun mixed =
        Krlv(QStringList{"measure", photo, "--auto", "--flange-mm", "178", "--hub"} +
             RimPoints(scene, 30, 8));
    ASSERT_EQ(mixed.exitCode, 0) << mixed.err;
    EXPECT_NEAR(Values(QString::fromStdString(mixed.out))[0], 60, 0.6);

    // The same scene with every diameter 0 and a bench edge, so the photo shows the edge and no
    // reel.
    ReelScene empty = scene;
    empty.flangeMm = empty.rollMm = empty.hubMm = 0;
    empty.benchEdge = true;
    const QString bench = dir.filePath("bench.jpg");
    ASSERT_TRUE(ReelPhotoImage(empty).save(bench, "JPEG", 85));
    // The refusal must hold in both output forms: exit 1, nothing on standard output, and the
    // flange named on standard error.
    for (const bool json : {false, true}) {
        QStringList args = {"measure", bench, "--auto", "--flange-mm", "178"};
        if (json)
            args << "--json";
        const KrlvRun refused = Krlv(args);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.out.empty());
        EXPECT_NE(refused.err.find("flange was not found"), std::string::npos) << refused.err;
    }
}

// --layers measures the tape's layers where they show as rings: the period, its spread, the
// rays that agree and the turns it gives over p4; on a photo without rings it says why, and the
// outlines' results stand with exit code 0.
TEST(KrlvMeasureLayers, MeasuresTheRingsOrSaysWhyNot)
{
    // Rings are drawn every 1.4 mm of tape. The second photo is the same scene with layerMm 0, so
    // only the rings differ between the two.
    ReelScene scene;
    scene.width = 1200;
    scene.height = 900;
    scene.centre = {600, 450};
    scene.pixelsPerMm = 4.2;
    scene.tiltDegrees = 15;
    scene.blurPixels = 1;
    scene.noise = 2;
    scene.layerMm = 1.4;
    QTemporaryDir dir;
    const QString rings = dir.filePath("rings.jpg");
    ASSERT_TRUE(ReelPhotoImage(scene).save(rings, "JPEG", 90));
    scene.layerMm = 0;
    const QString plain = dir.filePath("plain.jpg");
    ASSERT_TRUE(ReelPhotoImage(scene).save(plain, "JPEG", 90));
    // Both photos get eight points on each rim, at the radii 89, 75 and 30 mm used by the fixture
    // above.
    const auto measure = [&scene](const QString &photo) {
        QStringList args = {"measure", photo, "--flange-mm", "178", "--layers"};
        const double radii[] = {89, 75, 30};
        const char *options[] = {"--flange", "--roll", "--hub"};
        for (int o = 0; o < 3; ++o)
            args << options[o] << RimPoints(scene, radii[o], 8);
        return args;
    };

    const KrlvRun json = Krlv(measure(rings) << "--json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto match =
        QRegularExpression(R"("p4": ([0-9.e]+), .*"layer_mm": ([0-9.e]+), )"
                           R"("layer_spread_mm": ([0-9.e]+), "layer_rays": ([0-9]+), )"
                           R"("layers": ([0-9.e]+)\}\n$)")
            .match(QString::fromStdString(json.out));
    ASSERT_TRUE(match.hasMatch()) << json.out;
    const double p4 = match.captured(1).toDouble(), layerMm = match.captured(2).toDouble();
    // The period must be within 3 % (1.4 ± 0.042 mm) and its spread at most 5 % of it, with at
    // least 8 rays agreeing.
    EXPECT_NEAR(layerMm, 1.4, 0.03 * 1.4);
    EXPECT_LE(match.captured(3).toDouble(), 0.05 * layerMm);
    EXPECT_GE(match.captured(4).toInt(), 8);
    // layers is p4 over the period, about 45 / 1.4 ≈ 32 turns. It must match that quotient of the
    // printed values to a relative 1e-9, so the printed values must carry enough digits for that.
    EXPECT_NEAR(match.captured(5).toDouble(), p4 / layerMm, 1e-9 * p4 / layerMm);

    // The text form adds a single line for the layers after the sizes line, and nothing more.
    const KrlvRun text = Krlv(measure(rings));
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_TRUE(
        QRegularExpression(R"(^p0=\S+ p4=\S+ roll_mm=\S+ mm_per_px=\S+\n)"
                           R"(layer_mm=\S+ layer_spread_mm=\S+ layer_rays=[0-9]+ layers=\S+\n$)")
            .match(QString::fromStdString(text.out))
            .hasMatch())
        << text.out;

    // Without rings the command still succeeds: the sizes stand, and the last keys are layers as
    // null and layers_refused naming the reason.
    const KrlvRun refusedJson = Krlv(measure(plain) << "--json");
    ASSERT_EQ(refusedJson.exitCode, 0) << refusedJson.err;
    EXPECT_NE(refusedJson.out.find(R"("p0": )"), std::string::npos);
    EXPECT_TRUE(refusedJson.out.ends_with(R"("layers": null, "layers_refused": "too_few_rays"})"
                                          "\n"))
        << refusedJson.out;
    const KrlvRun refusedText = Krlv(measure(plain));
    ASSERT_EQ(refusedText.exitCode, 0) << refusedText.err;
    // The text form says how many rays agreed, 0 to 7, fewer than the 8 needed, and prints no
    // layer_mm line.
    EXPECT_TRUE(
        QRegularExpression(R"(\nlayers_refused=[0-7] rays agree on a period of rings, fewer )"
                           R"(than 8\n$)")
            .match(QString::fromStdString(refusedText.out))
            .hasMatch())
        << refusedText.out;
    EXPECT_EQ(refusedText.out.find("layer_mm"), std::string::npos);
}

// krlv scan reads a reel label's code on a JPEG of the reel: its layout and fields one per line,
// or JSON whose strings keep the separators escaped; a photo with no code, or none at all, is
// refused.
TEST(KrlvScan, ReadsTheLabelsCodeAndRefusesAPhotoWithout)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("reel.jpg");
    // A Data Matrix of kReelLabel on a drawn photo, saved as a JPEG at quality 90.
    ASSERT_TRUE(GreyImageToQImage(
                    PhotoWithCode({"", ZXing::BarcodeFormat::DataMatrix, 5, 10, 1, 0}, kReelLabel))
                    .save(photo, "JPEG", 90));
    // Plain output: the format and the raw text, with its control characters written as <RS>, <GS>
    // and <EOT>. Then come the layout and the decoded fields, each on its own line and indented
    // two spaces.
    const KrlvRun plain = Krlv({"scan", photo});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out, "DataMatrix [)><RS>06<GS>1PGRM155R71C104KA88D<GS>Q10000<GS>9D2315<GS>"
                         "1TLOT4711<GS>4LJP<RS><EOT>\n"
                         "  layout=iso15434\n  part_number=GRM155R71C104KA88D\n  quantity=10000\n"
                         "  lot=LOT4711\n  date_code=2315\n  country=JP\n");

    const KrlvRun json = Krlv({"scan", photo, "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.out, "[{\"format\": \"DataMatrix\", \"text\": \"[)>\\u001e06\\u001d"
                        "1PGRM155R71C104KA88D\\u001dQ10000\\u001d9D2315\\u001d1TLOT4711\\u001d"
                        "4LJP\\u001e\\u0004\", \"hex\": "
                        "\"5B293E1E30361D315047524D313535523731433130344B413838441D5131"
                        "303030301D3944323331351D31544C4F54343731311D344C4A501E04\", \"fields\": "
                        "{\"1P\": \"GRM155R71C104KA88D\", "
                        "\"Q\": \"10000\", \"9D\": \"2315\", \"1T\": \"LOT4711\", "
                        "\"4L\": \"JP\"}, \"layout\": \"iso15434\", \"label\": "
                        "{\"part_number\": \"GRM155R71C104KA88D\", \"quantity\": 10000, "
                        "\"lot\": \"LOT4711\", \"date_code\": \"2315\", \"country\": \"JP\"}}]\n");

    // A reel with a plain label but no code, and an empty file named as a JPEG. Both must exit 1,
    // print nothing on standard output and say something on standard error.
    ReelScene scene;
    scene.label = true;
    const QString bare = dir.filePath("bare.png");
    ASSERT_TRUE(ReelPhotoImage(scene).save(bare));
    const QString notPhoto = dir.filePath("notes.jpg");
    // Opening for writing creates the empty file; the temporary QFile closes it at once.
    QFile(notPhoto).open(QIODevice::WriteOnly);
    for (const QString &path : {bare, notPhoto}) {
        const KrlvRun refused = Krlv({"scan", path, "--json"});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.out.empty());
        EXPECT_FALSE(refused.err.empty());
    }
    // scan without a path is a usage error.
    EXPECT_EQ(Krlv({"scan"}).exitCode, 2);
}

// Two bar codes on one label once ended krlv-photo with an abort; and what a code holds reaches
// the terminal with its control characters escaped, never as a command to the terminal.
TEST(KrlvScan, ReadsTwoBarCodesAndShowsControlCharactersEscaped)
{
    QTemporaryDir dir;
    const QString twoCodes = dir.filePath("two128.png");
    // Two Code 128 bar codes on one label; each must come out on its own line.
    ASSERT_TRUE(
        GreyImageToQImage(LabelWithBarCodes({"1PGRM188R71H104KA93D", "Q4000"})).save(twoCodes));
    const KrlvRun both = Krlv({"scan", twoCodes});
    ASSERT_EQ(both.exitCode, 0) << both.err;
    EXPECT_NE(both.out.find("Code128 1PGRM188R71H104KA93D\n"), std::string::npos) << both.out;
    EXPECT_NE(both.out.find("Code128 Q4000\n"), std::string::npos) << both.out;

    const QString hostile = dir.filePath("hostile.png");
    // The part number holds ESC [2J and BEL between the label's own separators.
    ASSERT_TRUE(GreyImageToQImage(PhotoWithCode({"", ZXing::BarcodeFormat::QRCode, 4, 0, 1, 0},
                                                "[)>\x1e"
                                                "06\x1d"
                                                "1PABC\x1b[2J\x07\x1dQ5\x1e\x04"))
                    .save(hostile));
    const KrlvRun shown = Krlv({"scan", hostile});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("  part_number=ABC\\u001b[2J\\u0007\n"), std::string::npos)
        << shown.out;
    // No raw ESC byte may appear anywhere in the output.
    EXPECT_EQ(shown.out.find('\x1b'), std::string::npos);
}

// Writes the table as a record file. If the open fails, the ASSERT in this void helper ends only
// the helper, not the calling test.
void WriteRecords(const QString &path, const ReelRecordTable &table)
{
    const auto bytes = WriteRecordFile(table);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
}

// The first page of a labels PDF as krlv scan --json reads its code.
KrlvRun ScanFirstLabel(const QString &pdf, const QTemporaryDir &dir)
{
    // pdftoppm renders only the first page (-singlefile) at 300 dpi to page.png in the given
    // folder, and scan then reads that as a photo. Each call overwrites the same file.
    QProcess raster;
    raster.start("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, dir.filePath("page")});
    EXPECT_TRUE(raster.waitForFinished(30000));
    return Krlv({"scan", dir.filePath("page.png"), "--json"});
}

// krlv labels writes one label page per record that describes a reel, the page the label's
// size, its code readable again; wrong sizes and records are refused with no file.
TEST(KrlvLabels, WritesALabelPerReelThatReadsBack)
{
    QTemporaryDir dir;
    ReelRecordTable table;
    // Two records: the first keeps its defaults, which describe a reel, and the second has pitch
    // 0, which describes none.
    table.m_count = 2;
    table.m_name[0] = "0402";
    table.m_param[1][PARAM_CHIP_PITCH] = 0; // describes no reel
    QFile file(dir.filePath("reels.krlv"));
    WriteRecords(file.fileName(), table);
    const QString pdf = dir.filePath("labels.pdf");

    // pdfinfo prints one size line per page asked, here pages 1 to 9. The text after the first
    // colon, with its spaces collapsed, is the size.
    const auto pageSizes = [](const QString &path) {
        QProcess info;
        info.start("pdfinfo", {"-f", "1", "-l", "9", path});
        info.waitForFinished(30000);
        QStringList sizes;
        for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
            if (line.startsWith("Page") && line.contains(" size:"))
                sizes << line.section(':', 1).simplified();
        }
        return sizes;
    };
    // Record 2 is refused and the run fails, yet record 1's label is still written, so the PDF has
    // one page.
    const KrlvRun both = Krlv({"labels", file.fileName(), "-o", pdf});
    EXPECT_EQ(both.exitCode, 1);
    EXPECT_NE(both.err.find("record 2 describes no reel"), std::string::npos) << both.err;
    EXPECT_EQ(pageSizes(pdf), QStringList({"176 x 82 pts"}));
    const KrlvRun read = ScanFirstLabel(pdf, dir);
    ASSERT_EQ(read.exitCode, 0) << read.err;
    // The code carries the name as 1P and 3000 as Q, followed by a 12D field.
    EXPECT_NE(read.out.find("\"fields\": {\"1P\": \"0402\", \"Q\": \"3000\", \"12D\": "),
              std::string::npos)
        << read.out;

    // --force replaces the first PDF. 57 x 32 mm gives 57 / 25.4 × 72 ≈ 161.6 and 32 / 25.4 × 72 ≈
    // 90.7 points, shown rounded as 162 x 91. Choosing record 1 alone leaves out the one without a
    // reel, so the run succeeds.
    const KrlvRun sized =
        Krlv({"labels", file.fileName(), "-o", pdf, "--force", "--size", "57x32", "--record", "1"});
    EXPECT_EQ(sized.exitCode, 0) << sized.err;
    EXPECT_EQ(pageSizes(pdf), QStringList({"162 x 91 pts"}));

    const QString none = dir.filePath("none.pdf");
    // A size with no height, sizes refused by their values, a record past the two there are, and
    // record 0, since records count from 1. Each is a usage error, and no file may appear.
    for (const QStringList &wrong : {QStringList{"--size", "5x300"},
                                     {"--size", "62"},
                                     {"--size", "62x301"},
                                     {"--record", "3"},
                                     {"--record", "0"}}) {
        const KrlvRun refused = Krlv(QStringList{"labels", file.fileName(), "-o", none} + wrong);
        EXPECT_EQ(refused.exitCode, 2) << wrong.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(none));
    }
}

// As every command that writes, labels replaces nothing without --force, not the record file it
// reads, nor a file through a link, not even one a link leads nowhere to.
TEST(KrlvLabels, ReplaceNothingUnlessForced)
{
    QTemporaryDir dir;
    const QString records = dir.filePath("reels.krlv");
    // An empty table, written only so that the record file exists and its bytes can be compared
    // afterwards.
    WriteRecords(records, ReelRecordTable{});
    QFile kept(records);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray recordBytes = kept.readAll();
    const QString other = dir.filePath("other.pdf");
    QFile precious(other);
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
    precious.write("precious");
    precious.close();
    // link.pdf leads to the precious file; dangling.pdf leads to a file that does not exist.
    ASSERT_TRUE(QFile::link(other, dir.filePath("link.pdf")));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere.pdf"), dir.filePath("dangling.pdf")));
    const auto bytes = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // Each target exists as a name, even the dangling link, and each must be refused with the same
    // message. Every byte and link must stay as it was, and nothing may be created at the dangling
    // link's target.
    for (const QString &output :
         {other, records, dir.filePath("link.pdf"), dir.filePath("dangling.pdf")}) {
        const KrlvRun refused = Krlv({"labels", records, "-o", output});
        EXPECT_EQ(refused.exitCode, 1) << output.toStdString();
        EXPECT_EQ(refused.err,
                  "krlv: " + output.toStdString() + " already exists; use --force to replace it\n");
        EXPECT_EQ(refused.out, "");
    }
    EXPECT_EQ(bytes(records), recordBytes);
    EXPECT_EQ(bytes(other), "precious");
    EXPECT_TRUE(QFileInfo(dir.filePath("link.pdf")).isSymLink());
    EXPECT_FALSE(QFile::exists(dir.filePath("nowhere.pdf")));

    // With --force the plain file is replaced by a PDF.
    const KrlvRun forced = Krlv({"labels", records, "-o", other, "--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_TRUE(bytes(other).startsWith("%PDF"));
}

// A part number too long for the largest Data Matrix is refused by its record's number and
// name; the other labels still print, a name that holds no part number among them. Refused,
// the only record leaves no file.
TEST(KrlvLabels, APartNumberTooLongForTheCodeIsRefusedAndTheOthersPrint)
{
    QTemporaryDir dir;
    ReelRecordTable table;
    // Four records: a short part number; 515 double-byte characters with no ASCII part number; and
    // two ASCII names of 2400 and 3200 characters, too long for the code.
    table.m_count = 4;
    table.m_name[0] = "0402";
    table.m_name[1].clear();
    for (int i = 0; i < 515; ++i)
        table.m_name[1] += "\x8a\xbf"; // 漢 in code page 932
    table.m_name[2] = std::string(2400, 'A');
    table.m_name[3] = std::string(3200, 'a');
    const QString records = dir.filePath("reels.krlv");
    WriteRecords(records, table);
    const QString pdf = dir.filePath("labels.pdf");
    const KrlvRun run = Krlv({"labels", records, "-o", pdf});
    EXPECT_EQ(run.exitCode, 1);
    const auto refused = [](int record, const std::string &name) {
        return "krlv: record " + std::to_string(record) + " (" + name +
               "): the part number is too long for the label's code, so it gets no label\n";
    };
    // The refusals come in record order, each with its 1-based number and its whole name, and
    // nothing else is on standard error.
    EXPECT_EQ(run.err, refused(3, std::string(2400, 'A')) + refused(4, std::string(3200, 'a')));
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    // Records 1 and 2 each get a page, so the PDF has two.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages: +2\n")));
    EXPECT_NE(ScanFirstLabel(pdf, dir).out.find("\"1P\": \"0402\""), std::string::npos);

    const QString none = dir.filePath("none.pdf");
    // Choosing only record 3 leaves no label, so the run fails with a second message and writes no
    // file.
    const KrlvRun alone = Krlv({"labels", records, "-o", none, "--record", "3"});
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_EQ(alone.err, refused(3, std::string(2400, 'A')) +
                             "krlv: no record gets a label; nothing was written\n");
    EXPECT_FALSE(QFile::exists(none));
}

// The code carries the part number the name holds, in ASCII, or none; the name prints whole, and
// the measurements each with its name.
TEST(KrlvLabels, TheCodeCarriesThePartNumberTheNameHolds)
{
    QTemporaryDir dir;
    ReelRecordTable table;
    table.m_count = 2;
    // QStringToAnsi turns the name into the record's code page. The ASCII word between the
    // Japanese ones is the part number the code must carry.
    table.m_name[0] = QStringToAnsi(QStringLiteral("チップ抵抗 RC0603FR-0710KL 予備"));
    table.m_name[1] = QStringToAnsi(QStringLiteral("チップ抵抗"));
    // Hub 60, flange 178, thickness 1, pitch 4, one side 41.2, ratio 0. The printed line shows the
    // hub and the side with one decimal, the flange with none, and the thickness and pitch with
    // two.
    table.m_param[0] = {60, 178, 1, 4, 41.2, 0};
    const QString records = dir.filePath("reels.krlv");
    WriteRecords(records, table);
    const QString pdf = dir.filePath("labels.pdf");
    ASSERT_EQ(Krlv({"labels", records, "-o", pdf, "--record", "1"}).exitCode, 0);
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    // Lines as the label wraps them, spaces as pdftotext gives them.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral("チップ抵抗 RC0603FR-0710KL 予備")))
        << printed.toStdString();
    EXPECT_TRUE(
        printed.contains(QStringLiteral("ハブ 60.0 最大 178 厚さ 1.00 ピッチ 4.00 片側 41.2")))
        << printed.toStdString();
    EXPECT_NE(ScanFirstLabel(pdf, dir).out.find("\"fields\": {\"1P\": \"RC0603FR-0710KL\", \"Q\""),
              std::string::npos);

    // The second name holds no ASCII part number, so the code's fields begin with Q and there is
    // no 1P.
    ASSERT_EQ(Krlv({"labels", records, "-o", pdf, "--force", "--record", "2"}).exitCode, 0);
    const KrlvRun unnamed = ScanFirstLabel(pdf, dir);
    EXPECT_NE(unnamed.out.find("\"fields\": {\"Q\""), std::string::npos) << unnamed.out;
}

// A name with line breaks prints on one line, and the code's separators in it add no fields.
TEST(KrlvLabels, ANameKeepsToOneLineAndOneFieldOfTheCode)
{
    QTemporaryDir dir;
    ReelRecordTable table;
    // The name holds the code's own separators GS, RS and EOT, and a line break.
    table.m_name[0] = "0402\x1d"
                      "1TLOT9\x1e\x04\nB";
    const QString records = dir.filePath("reels.krlv");
    WriteRecords(records, table);
    const QString pdf = dir.filePath("labels.pdf");
    const KrlvRun run = Krlv({"labels", records, "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    // In print the control characters are gone and the line break becomes a space, all on one
    // line.
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("04021TLOT9 B\n"));
    const KrlvRun read = ScanFirstLabel(pdf, dir);
    ASSERT_EQ(read.exitCode, 0) << read.err;
    // In the code, 1P is B and the separators add no 1T field; the fields are only 1P, Q and an
    // eight-digit 12D.
    EXPECT_TRUE(QString::fromStdString(read.out).contains(
        QRegularExpression(R"("fields": \{"1P": "B", "Q": "3000", "12D": "\d{8}"\},)")))
        << read.out;
}

// A 48-megapixel photo, 183 MiB decoded.
class KrlvMeasureLargePhoto : public testing::Test {
protected:
    void SetUp() override
    {
        // 8000 × 6000 pixels at 4 bytes each is 192,000,000 bytes, about 183 MiB decoded. One flat
        // grey at JPEG quality 30 keeps the file itself small.
        QImage photo(8000, 6000, QImage::Format_RGB32);
        photo.fill(Qt::darkGray);
        ASSERT_TRUE(photo.save(m_file, "JPEG", 30));
    }

    QStringList Measure() const
    {
        // The points give circles about the centre 4000,3000 with radii of 3000, 2000 and 1000
        // pixels. The flange's 6000 pixels are 178 mm, so the hub reads 2000 × 178 / 6000 ≈ 59.33
        // mm.
        return {"measure",   m_file,      "--flange",    "1000,3000", "7000,3000", "4000,0",
                "--roll",    "2000,3000", "6000,3000",   "4000,1000", "--hub",     "3000,3000",
                "5000,3000", "4000,2000", "--flange-mm", "178"};
    }

    QTemporaryDir m_dir;
    QString m_file = m_dir.filePath("large.jpg");
};

TEST_F(KrlvMeasureLargePhoto, ReadsAJpegThatTheProgramShows)
{
    const KrlvRun run = Krlv(Measure());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Only the start of p0 is checked, since the points are given and the photo only has to
    // decode.
    EXPECT_TRUE(run.out.starts_with("p0=59.33")) << run.out;
}

#if !defined(KORLAVO_SANITIZED)
// Memory too short for the photo is told as such: the photo itself is sound.
TEST_F(KrlvMeasureLargePhoto, SaysWhenMemoryIsTooShortForThePhoto)
{
    for (const QStringList &arguments : {Measure(), QStringList{"scan", m_file}}) {
        // The second argument is a resource limit of 256 << 20 = 268,435,456 bytes, applied to
        // measure and to scan in turn.
        const KrlvRun run = Krlv(arguments, rlim_t{256} << 20);
        EXPECT_EQ(run.exitCode, 1);
        // The message must come last on standard error and name the photo, with nothing on
        // standard output.
        EXPECT_TRUE(run.err.ends_with("krlv: not enough memory to read the photo " +
                                      m_file.toStdString() + "\n"))
            << run.err;
        EXPECT_EQ(run.out, "");
    }
}
#endif

TEST(KrlvCalibrate, FindsTheThicknessForTheLabelsCount)
{
    // err defaults to empty, so the successful cases need not give it.
    struct Case {
        QStringList args;
        int exitCode;
        const char *out;
        const char *err = "";
    };
    // Five columns (hub, flange, pitch, one side and ratio) without the thickness, with --count in
    // any place. The answer is the thickness to two decimals and the count it gives, for example
    // 1.29 mm giving 3098 for a label of 3100. A sixth column, a count that is not a plain whole
    // number above 0, or an unknown option is a usage error. A column that describes no reel gives
    // exit 1 with a message.
    const Case cases[] = {
        {{"53.9", "178", "4", "48", "0.9", "--count", "3001"}, 0, "1.31 3001\n"},
        {{"--count", "3100", "53.9", "178", "4", "48", "0.9"}, 0, "1.29 3098\n"},
        // No thickness comes within 5 % of the label, or the other columns describe no reel.
        {{"53.9", "178", "4", "48", "0.9", "--count", "1"},
         1,
         "",
         "krlv: no thickness from 0.05 to 5.00 mm gives a count within 5% of 1; the nearest is "
         "4.81 mm with 827\n"},
        {{"53.9", "178", "0", "48", "0.9", "--count", "3001"},
         1,
         "",
         "krlv: P3 must be a number above 0\n"},
        {{"53.9", "178", "4", "48", "1,5", "--count", "3001"},
         1,
         "",
         "krlv: P5 must be a number from 0 to 1\n"},
        {{"53.9", "178", "4", "48", "0.9", "--count", "0"}, 2, ""},
        {{"53.9", "178", "4", "48", "0.9", "--count", "-5"}, 2, ""},
        {{"53.9", "178", "4", "48", "0.9", "--count", "3e3"}, 2, ""},
        {{"53.9", "178", "4", "48", "0.9", "--count"}, 2, ""},
        {{"53.9", "178", "4", "48", "0.9"}, 2, ""},
        {{"53.9", "178", "1.31", "4", "48", "0.9", "--count", "3001"}, 2, ""},
        {{"53.9", "178", "4", "48", "0.9", "--count", "3001", "--fast"}, 2, ""},
    };
    // For usage errors only the usage prefix is checked; every other case compares the whole of
    // standard error.
    for (const Case &c : cases) {
        const KrlvRun run = Krlv(QStringList{"calibrate"} + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.out, c.out) << c.args.join(' ').toStdString();
        if (c.exitCode == 2)
            EXPECT_TRUE(run.err.starts_with("usage: krlv"));
        else
            EXPECT_EQ(run.err, c.err) << c.args.join(' ').toStdString();
    }
}

} // namespace
