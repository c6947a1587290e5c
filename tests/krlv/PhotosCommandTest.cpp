// krlv photos on drawn reel photos, run as a process the way a script or the window runs it.

#include "ChipEstimate.h"
#include "KrlvProcess.h"
#include "RecordFileReader.h"
#include "RecordFileWriter.h"
#include "ReelLabelPhoto.h"
#include "ReelPhotoImage.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr char kPartsCsv[] =
    "part_number,flange_mm,thickness_mm,pitch_mm,remaining_ratio,full_quantity,source,updated\n"
    "GRM155R71C104KA88D,178,1.2,2,0.9,10000,calibrated,2024-05-31\n"
    "CL10A106MQ8NNNC,178,1.3,4,0.5,,typed,2024-05-31\n";

// The photos, drawn once for every test: a reel whose label names a part in the part settings,
// one whose label names a part not in them, one without a label whose file name names a part
// in them, and a bench with no reel.
class KrlvPhotos : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        ReelScene scene;
        scene.width = 1200;
        scene.height = 900;
        scene.centre = {560, 450};
        scene.pixelsPerMm = 4.2;
        scene.tiltDegrees = 10;
        scene.blurPixels = 1;
        scene.noise = 2;
        const auto save = [](const GreyImage &grey, const QString &name) {
            ASSERT_TRUE(GreyImageToQImage(grey).save(Photo(name), "JPEG", 90));
        };
        GreyImage labelled = RenderReelPhoto(scene);
        PaintCodeLabel(labelled, {"", ZXing::BarcodeFormat::DataMatrix, 5, 10, 1, 0}, kReelLabel,
                       {1000, 700});
        save(labelled, "labelled.jpg");
        GreyImage otherPart = RenderReelPhoto(scene);
        PaintCodeLabel(otherPart, {"", ZXing::BarcodeFormat::QRCode, 5, 0, 1, 0},
                       "{pbn:PICK1,on:SO1,pc:C1,pm:RC0603FR-0710KL,qty:2000}", {1000, 700});
        save(otherPart, "other-part.jpg");
        save(RenderReelPhoto(scene), "reel CL10A106MQ8NNNC.jpg");
        ReelScene bench = scene;
        bench.flangeMm = bench.rollMm = bench.hubMm = 0;
        bench.benchEdge = true;
        save(RenderReelPhoto(bench), "bench.jpg");
        QFile parts(s_dir->filePath("parts.csv"));
        ASSERT_TRUE(parts.open(QIODevice::WriteOnly));
        parts.write(kPartsCsv);
    }
    static void TearDownTestSuite() { delete s_dir; }

    static QString Photo(const QString &name) { return s_dir->filePath(name); }
    static QStringList Photos()
    {
        return {Photo("labelled.jpg"), Photo("other-part.jpg"), Photo("reel CL10A106MQ8NNNC.jpg"),
                Photo("bench.jpg")};
    }
    // The part settings, and the settings of parts not in them with the tape `thickness`.
    static QStringList Options(const QString &thickness = "1.2")
    {
        return {
            "--parts", s_dir->filePath("parts.csv"), "--flange-mm", "178", "--tape", thickness, "4",
            "0.8"};
    }

    static QTemporaryDir *s_dir;
};

QTemporaryDir *KrlvPhotos::s_dir = nullptr;

ReelRecordTable ReadTable(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ReelRecordTable table;
    EXPECT_TRUE(ReadRecordFile({reinterpret_cast<const std::uint8_t *>(bytes.data()),
                                static_cast<std::size_t>(bytes.size())},
                               table)
                    .Ok());
    return table;
}

// What each photo makes: the part's settings or the options', the hub and the thickness on one
// side measured, the count of those values; the reviews in their order.
struct Expected {
    const char *name;
    const char *partNumber;           // "" for none
    ReelRecordTable::Params settings; // columns 1, 2, 3 and 5; the others measured
    bool counted;
    QStringList review;
};

const Expected kExpected[] = {
    {"GRM155R71C104KA88D", "GRM155R71C104KA88D", {0, 178, 1.2, 2, 0, 0.9}, true, {}},
    {"RC0603FR-0710KL", "RC0603FR-0710KL", {0, 178, 1.2, 4, 0, 0.8}, true, {"unknown_part"}},
    {"reel CL10A106MQ8NNNC", "CL10A106MQ8NNNC", {0, 178, 1.3, 4, 0, 0.5}, true, {"no_label"}},
    {"bench",
     "bench",
     {0, 178, 1.2, 4, 0, 0.8},
     false,
     {"no_outlines", "no_label", "unknown_part"}},
};

void ExpectRecord(const QJsonObject &object, const Expected &expected,
                  const ReelRecordTable::Params &params)
{
    EXPECT_EQ(object.value("name").toString().toStdString(), expected.name);
    EXPECT_EQ(object.value("part_number").toString().toStdString(), expected.partNumber);
    for (const int column : {1, 2, 3, 5})
        EXPECT_EQ(params[column], expected.settings[column]) << expected.name << column;
    QStringList review;
    for (const QJsonValue &key : object.value("review").toArray())
        review << key.toString();
    EXPECT_EQ(review.join(' ').toStdString(), expected.review.join(' ').toStdString());
    if (!expected.counted) {
        EXPECT_TRUE(object.value("count").isNull());
        return;
    }
    EXPECT_NEAR(params[0], 60, 0.6) << expected.name;
    EXPECT_NEAR(params[4], 45, 0.45) << expected.name;
    const int count = EstimateChipCount(params).estimate.count;
    EXPECT_EQ(object.value("count").toInt(), count);
    const QJsonArray counts = object.value("counts").toArray();
    EXPECT_TRUE(counts.contains(count));
    EXPECT_EQ(counts.size(), review.contains("two_counts") ? 2 : 1) << expected.name;
}

// A new file gets the photos' records from record 1, in the photos' order whatever --jobs, their
// pictures kept relative to the file's folder; a line each tells the record, its name and count,
// or why it needs a look, and the exit code says some do.
TEST_F(KrlvPhotos, AddsARecordPerPhotoToANewFileAndTellsWhichNeedALook)
{
    const QString file = s_dir->filePath("stock.krlv");
    const KrlvRun run = Krlv(QStringList{"photos", file} + Photos() + Options() +
                             QStringList{"--jobs", "2", "--json"});
    ASSERT_EQ(run.exitCode, 1) << run.err;
    const QJsonArray list = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).array();
    ASSERT_EQ(list.size(), 4) << run.out;
    const ReelRecordTable table = ReadTable(file);
    ASSERT_EQ(table.m_count, 4);
    for (int i = 0; i < 4; ++i) {
        const QJsonObject object = list[i].toObject();
        EXPECT_EQ(object.value("photo").toString(), Photos()[i]);
        EXPECT_EQ(object.value("record").toInt(), i + 1);
        ExpectRecord(object, kExpected[i], table.m_param[i]);
        EXPECT_EQ(table.m_name[i], kExpected[i].name);
        EXPECT_EQ(QString::fromStdString(table.m_image[i]),
                  '\\' + QFileInfo(Photos()[i]).fileName());
    }
    // The record of no count has no hub or side, which would add a count to the totals.
    EXPECT_TRUE(std::isnan(table.m_param[3][PARAM_MIN_DIAMETER]));
    EXPECT_TRUE(std::isnan(table.m_param[3][PARAM_SIDE_THICKNESS]));

    // Without the options: the user's part settings, and an added record's settings for parts
    // not in them.
    ASSERT_FALSE(qEnvironmentVariable("XDG_DATA_HOME").isEmpty());
    const QString userParts = qEnvironmentVariable("XDG_DATA_HOME") + "/Korlavo/part-settings.csv";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userParts).path()));
    ASSERT_TRUE(QFile::copy(s_dir->filePath("parts.csv"), userParts));
    const KrlvRun again = Krlv({"photos", file, Photo("labelled.jpg"), Photo("bench.jpg")});
    QFile::remove(userParts);
    EXPECT_EQ(again.exitCode, 1) << again.err;
    const ReelRecordTable added = ReadTable(file);
    ASSERT_EQ(added.m_count, 6);
    EXPECT_EQ(added.m_param[4][PARAM_CHIP_PITCH], 2);
    const std::string count = std::to_string(EstimateChipCount(added.m_param[4]).estimate.count);
    EXPECT_EQ(again.out, std::string("5\tGRM155R71C104KA88D\t")
                             .append(count)
                             .append("\n6\tbench\t-\tneeds a look: outlines not found; label not "
                                     "read; part unknown; the flange not a standard size\n"));
}

// With --stream nothing is written: a JSON line per photo with the record's six values, in the
// photos' order, and the exit code 0 though some need a look. A tape whose turn the thickness
// on one side crosses gives two counts.
TEST_F(KrlvPhotos, StreamsALinePerPhotoInTheirOrderAndWritesNothing)
{
    const QStringList photos = {Photo("labelled.jpg"), Photo("bench.jpg"), Photo("other-part.jpg")};
    const QStringList files = QDir(s_dir->path()).entryList(QDir::Files);
    const KrlvRun run = Krlv(QStringList{"photos", "--stream"} + photos + Options("1.0") +
                             QStringList{"--jobs", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QStringList lines = QString::fromStdString(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.out;
    const Expected expected[] = {
        kExpected[0],
        {"bench", "bench", {0, 178, 1.0, 4, 0, 0.8}, false, kExpected[3].review},
        {"RC0603FR-0710KL",
         "RC0603FR-0710KL",
         {0, 178, 1.0, 4, 0, 0.8},
         true,
         {"two_counts", "unknown_part"}},
    };
    for (int i = 0; i < 3; ++i) {
        const QJsonObject object = QJsonDocument::fromJson(lines[i].toUtf8()).object();
        EXPECT_EQ(object.keys(), (QStringList{"count", "counts", "name", "params", "part_number",
                                              "photo", "review"}));
        EXPECT_EQ(object.value("photo").toString(), photos[i]);
        const QJsonArray values = object.value("params").toArray();
        ASSERT_EQ(values.size(), PARAM_COUNT);
        ReelRecordTable::Params params;
        for (int c = 0; c < PARAM_COUNT; ++c)
            params[c] = values[c].toDouble();
        ExpectRecord(object, expected[i], params);
    }
    EXPECT_TRUE(lines[0].startsWith(R"({"photo": ")")) << lines[0].toStdString();
    EXPECT_EQ(QDir(s_dir->path()).entryList(QDir::Files), files);
}

// Photos beyond the room left add none: nothing is worked on, the file stays as it was, and the
// message says how many fit. Part settings that do not read stop it, naming the line. Wrong
// options are usage errors.
TEST_F(KrlvPhotos, RefusesPhotosBeyondTheRoomLeftAndWrongOptions)
{
    ReelRecordTable table;
    table.m_count = 98;
    const std::vector<std::uint8_t> bytes = WriteRecordFile(table);
    const QString file = s_dir->filePath("nearly-full.krlv");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
    out.close();

    const KrlvRun refused = Krlv(QStringList{"photos", file} + Photos());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.empty());
    EXPECT_NE(refused.err.find("room for 2 more records"), std::string::npos) << refused.err;
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray(reinterpret_cast<const char *>(bytes.data()),
                                       static_cast<qsizetype>(bytes.size())));

    QFile parts(s_dir->filePath("bad-parts.csv"));
    ASSERT_TRUE(parts.open(QIODevice::WriteOnly));
    parts.write(QByteArray(kPartsCsv).replace("1.3,4", "1.3mm,4"));
    parts.close();
    const KrlvRun badParts =
        Krlv({"photos", file, Photo("bench.jpg"), "--parts", parts.fileName()});
    EXPECT_EQ(badParts.exitCode, 1);
    EXPECT_NE(badParts.err.find("bad-parts.csv, line 3: no value the column thickness_mm holds"),
              std::string::npos)
        << badParts.err;

    for (const QStringList &wrong :
         {QStringList{"photos", file}, QStringList{"photos", "--stream"},
          QStringList{"photos", "--stream", "--json", Photo("bench.jpg")},
          QStringList{"photos", file, Photo("bench.jpg"), "--tape", "1", "4"},
          QStringList{"photos", file, Photo("bench.jpg"), "--flange-mm", "0"},
          QStringList{"photos", file, Photo("bench.jpg"), "--jobs", "0"}})
        EXPECT_EQ(Krlv(wrong).exitCode, 2) << wrong.join(' ').toStdString();
}

} // namespace
