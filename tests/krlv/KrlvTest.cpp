// The krlv tool, run as a process the way a script would run it.

#include "ChipEstimate.h"
#include "KrlvProcess.h"
#include "RecordFileWriter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

// EXPECT rather than ASSERT because the helper returns a value; a file that failed to open reads
// as empty.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// An ASSERT failing here returns from this helper only, not from the calling test. QFile's
// WriteOnly truncates an existing file.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class KrlvTool : public testing::Test {
protected:
    // Path only joins names under the temporary folder; it neither creates nor checks anything.
    QString Path(const char *name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(KrlvTool, EstimateReadsArgumentsAsTheFormReadsItsEditBoxes)
{
    const KrlvRun run = Krlv({"estimate", "53.9", "149.8", "1.31", "4", "48", "0.9"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "3001 (12004mm,37step)\n");
    // Leading space, an "mm" suffix and a second argument of 0 are all accepted. Changing the last
    // argument from 0.9 to 0.895 lowers the count to 3000.
    EXPECT_EQ(Krlv({"estimate", " 53.90mm", "0", "1.31", "4", "48", "0.895"}).out,
              "3000 (12002mm,37step)\n");
    // A full 13-inch reel of thin tape, past the 100 turns the count once stopped at.
    EXPECT_EQ(Krlv({"estimate", "100", "330", "0.6", "2", "110", "0.5"}).out,
              "60732 (121465mm,184step)\n");
}

TEST_F(KrlvTool, EstimateRefusesValuesThatDescribeNoReel)
{
    // The argument at position n, counted from 0, is named Pn: "abc" and "-0.7" at position 2 give
    // P2, and "4,5" at position 3 gives P3 because a comma is not taken as a decimal point. The
    // last two rows are valid numbers that still describe no countable reel.
    const std::pair<QStringList, const char *> cases[] = {
        {{"53.9", "149.8", "abc", "4", "48", "0.9"}, "krlv: P2 must be a number above 0\n"},
        {{"53.9", "149.8", "1.31", "4,5", "48", "0.9"}, "krlv: P3 must be a number above 0\n"},
        {{"53.9", "x", "1.31", "4", "48", "0.9"}, "krlv: P1 must be a number of 0 or more\n"},
        {{"53.9", "149.8", "-0.7", "4", "48", "0.9"}, "krlv: P2 must be a number above 0\n"},
        {{"53.9", "149.8", "1.31", "4", "48", "1.5"}, "krlv: P5 must be a number from 0 to 1\n"},
        {{"53.9", "149.8", "1e-4", "4", "48", "0.9"},
         "krlv: the reel would have more than 100000 turns\n"},
        {{"53.9", "149.8", "1.31", "1e-9", "48", "0.9"},
         "krlv: the count is too large to be counted\n"},
    };
    for (const auto &[args, message] : cases) {
        const KrlvRun run = Krlv(QStringList{"estimate"} + args);
        EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_EQ(run.err, message) << args.join(' ').toStdString();
        // A refused estimate writes nothing to standard output.
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(KrlvTool, NewWritesTheDefaultRecordAndExportShowsIt)
{
    const QString file = Path("reels.krlv");
    // 79 bytes is one default record: a 4-byte count, three length-prefixed texts (9 + 1 + 1
    // bytes) and eight 8-byte doubles (64 bytes).
    ASSERT_EQ(Krlv({"new", file}).exitCode, 0);
    EXPECT_EQ(ReadAll(file).size(), 79);

    const KrlvRun run = Krlv({"export", file});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(
        run.out,
        "{\"count\": 1, \"records\": [{\"name\": \"--------\", \"image\": \"\", \"remark\": \"\", "
        "\"offsetX\": -0.1, \"offsetY\": -0.1, "
        "\"param\": [53.9, 149.79999999999998, 1.31, 4, 48, 0.895]}]}\n");
    EXPECT_EQ(Krlv({"check", file}).out, "ok: 1 records\n");
}

TEST_F(KrlvTool, NewRefusesToReplaceAFileUnlessForced)
{
    const QString file = Path("kept.krlv");
    WriteAll(file, "precious");
    // The file holds bytes that are no record file, so the refusal must come from the name
    // existing, not from its contents.
    const KrlvRun refused = Krlv({"new", file});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("--force"), std::string::npos);
    EXPECT_EQ(ReadAll(file), "precious");

    // --force may come before the file name.
    EXPECT_EQ(Krlv({"new", "--force", file}).exitCode, 0);
    EXPECT_EQ(ReadAll(file).size(), 79);
}

// Without /proc krlv cannot tell where it lies; it says so and never runs a krlv-photo that
// someone put in the current folder.
TEST_F(KrlvTool, WithoutItsOwnFolderRunsNoHelperFromTheCurrentFolder)
{
    // If krlv ever ran this script, it would leave helper-ran in m_dir, which is also krlv's
    // working directory below; the last check relies on that.
    WriteAll(Path("krlv-photo"), "#!/bin/sh\ntouch \"$(dirname \"$0\")/helper-ran\"\n");
    ASSERT_TRUE(QFile::setPermissions(Path("krlv-photo"), QFile::ReadOwner | QFile::ExeOwner));
    // The lazy unmount of /proc happens only inside the private mount namespace, so the machine
    // keeps its /proc.
    const auto run = KrlvInOwnMounts(
        "umount -l /proc", {"measure", "reel.jpg", "--auto", "--flange-mm", "178"}, m_dir.path());
    // KrlvInOwnMounts gives nothing without root or a working unshare, so the test is skipped
    // rather than failed.
    if (!run)
        GTEST_SKIP() << "needs root and mount namespaces to hide /proc";
    EXPECT_EQ(run->exitCode, 1);
    const std::string said =
        "krlv: cannot find the folder krlv lies in, where krlv-photo lies beside it\n";
#if defined(KORLAVO_SANITIZED)
    // The sanitizers' runtime, which reads /proc too, adds its own complaints around it.
    EXPECT_NE(run->err.find(said), std::string::npos) << run->err;
#else
    EXPECT_EQ(run->err, said);
#endif
    EXPECT_FALSE(QFile::exists(Path("helper-ran")));
}

// Output that a full disk refuses is told, and the command fails.
TEST_F(KrlvTool, OutputToAFullDiskIsToldAndFails)
{
    // Writes to /dev/full fail as if the disk were full.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "needs /dev/full";
    const QString file = Path("reels.krlv");
    ASSERT_EQ(Krlv({"new", file}).exitCode, 0);
    // Each command writes its normal output to standard output, --help included, so each must
    // notice the failed write and exit 1.
    for (const QStringList &args :
         {QStringList{"export", file}, QStringList{"export", "--csv", file},
          QStringList{"count", file}, QStringList{"--help"}}) {
        // A raw QProcess is used because Krlv cannot send standard output to a file; standard
        // error is still read back.
        QProcess process;
        process.setProcessEnvironment(KrlvEnvironment());
        process.setStandardOutputFile("/dev/full");
        process.start(KRLV_PATH, args);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 1) << args.join(' ').toStdString();
        EXPECT_EQ(process.readAllStandardError(),
                  "krlv: cannot write the output: the disk is full\n");
    }
}

TEST_F(KrlvTool, NewIntoAMissingFolderReportsTheFileError)
{
    // The missing parent folder is reported with the full path as "was not found".
    const KrlvRun run = Krlv({"new", Path("missing/a.krlv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, Path("missing/a.krlv").toStdString() + " was not found.\n");
}

TEST_F(KrlvTool, CheckOfATruncatedFileSaysWhereReadingStopped)
{
    const QString file = Path("cut.krlv");
    ASSERT_EQ(Krlv({"new", file}).exitCode, 0);
    // Cut to 20 bytes, offsetX (bytes 15 to 23) is incomplete, so the report names byte 15.
    WriteAll(file, ReadAll(file).left(20));

    const KrlvRun run = Krlv({"check", file});
    // check reports on standard output, while export puts the same text on standard error.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "Unexpected file format.\nstopped at byte 15: record 1 of 1, field offsetX\n");

    const KrlvRun exported = Krlv({"export", file});
    EXPECT_EQ(exported.exitCode, 1);
    EXPECT_EQ(exported.out, "");
    // rfind with position 0 matches only at the start, so this is a starts-with test.
    EXPECT_EQ(exported.err.rfind("Unexpected file format.\n", 0), 0u);
}

TEST_F(KrlvTool, CheckOfAMissingFileShowsTheFileErrorWithTheFullPath)
{
    const KrlvRun run = Krlv({"check", Path("none.krlv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, Path("none.krlv").toStdString() + " was not found.\n");
}

TEST_F(KrlvTool, ExportConvertsTextsAndSpellsNonFiniteNumbers)
{
    // One record: name "リール" in code page 932, a lone lead byte in the picture path, a
    // quote and a zero byte in the remark, offsets +inf and NaN.
    QByteArray bytes("\x01\x00\x00\x00", 4);
    bytes += QByteArray("\x06\x83\x8a\x81\x5b\x83\x8b", 7);
    bytes += QByteArray("\x02\x61\x83", 3);
    bytes += QByteArray("\x03\x22\x00\x5c", 4);
    bytes += QByteArray("\x00\x00\x00\x00\x00\x00\xf0\x7f", 8);
    bytes += QByteArray("\x00\x00\x00\x00\x00\x00\xf8\x7f", 8);
    bytes += QByteArray(40, '\0');
    bytes += QByteArray("\x00\x00\x00\x00\x00\x00\xf0\xff", 8);
    WriteAll(Path("texts.krlv"), bytes);

    // Texts that decode become JSON strings. The image's bytes, which do not decode, become an
    // object holding them as hex. The infinities and NaN become strings, since JSON has no number
    // for them.
    const KrlvRun run = Krlv({"export", Path("texts.krlv")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(
        run.out,
        "{\"count\": 1, \"records\": [{\"name\": \"リール\", \"image\": {\"cp932\": \"6183\"}, "
        "\"remark\": \"\\\"\\u0000\\\\\", \"offsetX\": \"inf\", \"offsetY\": \"nan\", "
        "\"param\": [0, 0, 0, 0, 0, \"-inf\"]}]}\n");
}

// Each ends at once in the program's message, within a small address space (the sanitizers'
// shadow memory needs a large one, so it is left unlimited under them).
TEST_F(KrlvTool, CheckRefusesWhatIsNoRecordFileWithSmallMemory)
{
    ::mkfifo(Path("fifo.krlv").toLocal8Bit().constData(), 0600);
    // 65 << 20 is 65 MiB, one MiB past the 64 MiB read limit named in the import test below; 2 <<
    // 30 is 2 GiB. Both files are sparse, so they take almost no disk.
    for (const auto &[name, size] :
         {std::pair{"65m.krlv", qint64{65} << 20}, std::pair{"2g.krlv", qint64{2} << 30}}) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size)); // sparse
    }
    // A character device that never ends, a FIFO with no writer, a folder and two oversized files.
    // krlv must answer each within 256 MiB of address space, and the FIFO must be refused without
    // a read that would wait for a writer.
    for (const QString &path : {QString("/dev/zero"), Path("fifo.krlv"), m_dir.path(),
                                Path("65m.krlv"), Path("2g.krlv")}) {
        const KrlvRun run = Krlv({"check", path}, rlim_t{256} << 20);
        EXPECT_EQ(run.exitCode, 1) << path.toStdString();
        EXPECT_EQ(run.out, "Failed to open document.\n") << path.toStdString();
    }
}

TEST_F(KrlvTool, ExportShowsTheBytesOnlyWindowsDefinesAsItsCharacters)
{
    // count 1; name 80 A0 FD FE FF; empty path and remark; eight zero doubles
    WriteAll(Path("bytes.krlv"),
             QByteArray("\x01\0\0\0\x05\x80\xA0\xFD\xFE\xFF\0\0", 12) + QByteArray(64, '\0'));
    const KrlvRun run = Krlv({"export", Path("bytes.krlv")});
    EXPECT_EQ(run.exitCode, 0);
    // The expected text gives the first byte U+0080 and the following four consecutive private-use
    // code points, in order.
    EXPECT_NE(run.out.find("\"name\": \"\u0080\uF8F0\uF8F1\uF8F2\uF8F3\""), std::string::npos)
        << run.out;
}

// Record files as the program writes them: texts in code page 932 typed into the form.
std::vector<ReelRecordTable> ProgramWrittenTables()
{
    // This table holds a name and path in code page 932, a remark with CRLF, a negative zero,
    // 1e300, 0.30000000000000004 (which needs 17 digits) and an infinity. A round trip must keep
    // every one bit for bit.
    ReelRecordTable japanese;
    japanese.m_count = 3;
    japanese.m_name[0] = "\x83\x8A\x81\x5B\x83\x8B \"A\", 8mm"; // リール "A", 8mm
    japanese.m_image[0] = "\\pic\\\x95\x5C.jpg";
    japanese.m_remark[1] = "two\r\nlines";
    japanese.m_param[1] = {-0.0, 1e300, 0.30000000000000004, 4, 48, 0.9};
    japanese.m_offsetX[2] = 0.4;
    japanese.m_offsetY[2] = std::numeric_limits<double>::infinity();
    ReelRecordTable full;
    // Every slot is named, so all MAX_RECORDS records carry distinct text.
    full.m_count = MAX_RECORDS;
    for (int i = 0; i < MAX_RECORDS; ++i)
        full.m_name[i] = "reel " + std::to_string(i);
    ReelRecordTable none;
    // A table with a count of zero gives a file that holds no records.
    none.m_count = 0;
    return {ReelRecordTable{}, japanese, full, none};
}

// Turns WriteRecordFile's byte container into a QByteArray, so it compares directly with ReadAll.
QByteArray Bytes(const ReelRecordTable &table)
{
    const auto bytes = WriteRecordFile(table);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

TEST_F(KrlvTool, ExportThenImportGivesTheSameBytesAsJsonAndAsCsv)
{
    // The three ways are JSON, UTF-8 CSV and code page 932 CSV.
    const std::vector<QStringList> ways = {{}, {"--csv"}, {"--csv", "--encoding", "cp932"}};
    int n = 0;
    for (const ReelRecordTable &table : ProgramWrittenTables()) {
        // n is incremented here, so the failure message below shows the table's 1-based index.
        const QString file = Path(("file" + std::to_string(n++) + ".krlv").c_str());
        WriteAll(file, Bytes(table));
        for (const QStringList &way : ways) {
            const QString copy = file + ".copy";
            // The copy from the previous way is removed, because import refuses an existing output
            // without --force.
            QFile::remove(copy);
            const KrlvRun exported = Krlv(QStringList{"export"} + way + QStringList{file});
            ASSERT_EQ(exported.exitCode, 0) << exported.err;
            QStringList importWay = way;
            // import gets the same --encoding but no --csv; it reads standard input ("-") and must
            // tell JSON from CSV itself.
            importWay.removeAll("--csv");
            const KrlvRun imported = Krlv(QStringList{"import", "-", "-o", copy} + importWay,
                                          RLIM_INFINITY, QByteArray::fromStdString(exported.out));
            EXPECT_EQ(imported.exitCode, 0) << imported.err;
            // The whole files must match byte for byte, not just the exported fields.
            EXPECT_EQ(ReadAll(copy), ReadAll(file)) << way.join(' ').toStdString() << " " << n;
        }
    }
}

TEST_F(KrlvTool, ZeroByteInATextTravelsAsJsonButIsRefusedAsCsv)
{
    ReelRecordTable table;
    // The length 3 keeps the zero byte, where a plain literal would stop at it.
    table.m_remark[0] = std::string("a\0b", 3);
    WriteAll(Path("zero.krlv"), Bytes(table));

    const KrlvRun json = Krlv({"export", Path("zero.krlv")});
    EXPECT_NE(json.out.find("\"remark\": \"a\\u0000b\""), std::string::npos) << json.out;
    EXPECT_EQ(Krlv({"import", "-", "-o", Path("json.krlv")}, RLIM_INFINITY,
                   QByteArray::fromStdString(json.out))
                  .exitCode,
              0);
    EXPECT_EQ(ReadAll(Path("json.krlv")), ReadAll(Path("zero.krlv")));

    for (const QStringList &csv :
         {QStringList{"--csv"}, QStringList{"--csv", "--encoding", "cp932"}}) {
        // Both CSV encodings refuse with exit 1 and no partial output.
        const KrlvRun refused = Krlv(QStringList{"export"} + csv + QStringList{Path("zero.krlv")});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, "krlv: record 1, field remark: a zero byte, which CSV cannot "
                               "carry; export it as JSON\n");
    }
}

// Code page 932 holds some characters twice (NEC and IBM codes), and a record file may hold
// bytes that are no code page 932 at all: JSON and code page 932 CSV give them back byte for
// byte, UTF-8 CSV cannot and is refused at export.
TEST_F(KrlvTool, BytesUtf8CannotGiveBackTravelAsJsonAndCodePage932Only)
{
    ReelRecordTable table;
    table.m_count = 2;
    table.m_name[0] = "\xED\x40 NEC";            // 纊, also FA 5C
    table.m_remark[1] = "\xFA\x5C IBM \x81\x7F"; // and a lead byte with no valid trail
    WriteAll(Path("twice.krlv"), Bytes(table));

    const KrlvRun json = Krlv({"export", Path("twice.krlv")});
    // A text with bytes that cannot round-trip is exported as a hex object rather than a string.
    EXPECT_NE(json.out.find("\"name\": {\"cp932\": \"ED40204E4543\"}"), std::string::npos)
        << json.out;
    const QStringList ways[] = {{}, {"--csv", "--encoding", "cp932"}};
    for (const QStringList &way : ways) {
        const KrlvRun exported =
            Krlv(QStringList{"export"} + way + QStringList{Path("twice.krlv")});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        QFile::remove(Path("copy.krlv"));
        QStringList importWay = way;
        importWay.removeAll("--csv");
        EXPECT_EQ(Krlv(QStringList{"import", "-", "-o", Path("copy.krlv")} + importWay,
                       RLIM_INFINITY, QByteArray::fromStdString(exported.out))
                      .exitCode,
                  0);
        EXPECT_EQ(ReadAll(Path("copy.krlv")), ReadAll(Path("twice.krlv")))
            << way.join(' ').toStdString();
    }
    // Plain CSV names record 1's name, the first field it cannot give back, before reaching record
    // 2's remark.
    const KrlvRun refused = Krlv({"export", "--csv", Path("twice.krlv")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "krlv: record 1, field name: bytes that UTF-8 cannot give back; export "
                           "it as JSON or with --encoding cp932\n");
}

TEST_F(KrlvTool, CountShowsEachRecordsEstimateAsTheResultBoxDoes)
{
    // The second table (index 1) is the one with the code page 932 name.
    const ReelRecordTable table = ProgramWrittenTables()[1];
    WriteAll(Path("count.krlv"), Bytes(table));
    const KrlvRun lines = Krlv({"count", Path("count.krlv")});
    EXPECT_EQ(lines.exitCode, 0);
    std::string expected;
    // The expected lines come from EstimateChipCount and FormatChipEstimate themselves. The name
    // is shown converted to UTF-8, and the other two records keep the default "--------".
    for (int i = 0; i < table.m_count; ++i)
        expected += std::to_string(i + 1) + '\t' +
                    (i == 0 ? "\xE3\x83\xAA\xE3\x83\xBC\xE3\x83\xAB \"A\", 8mm" : "--------") +
                    '\t' + FormatChipEstimate(EstimateChipCount(table.m_param[i]).estimate) + '\n';
    EXPECT_EQ(lines.out, expected);

    const KrlvRun csv = Krlv({"count", "--csv", Path("count.krlv")});
    // The CSV starts with a UTF-8 byte order mark and ends rows in CRLF; quotes inside the name
    // are doubled.
    EXPECT_EQ(csv.out.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(
        csv.out.find("no,name,count,length_mm,steps,p0,p1,p2,p3,p4,p5,remark,image\r\n"
                     "1,\"\xE3\x83\xAA\xE3\x83\xBC\xE3\x83\xAB \"\"A\"\", 8mm\",3000,12002,37,"),
        std::string::npos)
        << csv.out;

    const KrlvRun missing = Krlv({"count", Path("missing.krlv")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, Path("missing.krlv").toStdString() + " was not found.\n");
}

TEST_F(KrlvTool, CountSaysWhyARecordDescribesNoReelAndFails)
{
    ReelRecordTable table;
    table.m_count = 2;
    // Record 2 gets a zero pitch; record 1 stays valid.
    table.m_param[1][PARAM_CHIP_PITCH] = 0;
    WriteAll(Path("pitch.krlv"), Bytes(table));

    const KrlvRun lines = Krlv({"count", Path("pitch.krlv")});
    EXPECT_EQ(lines.exitCode, 1);
    // Record 2's row is still printed, with the reason in place of the count; the same reason goes
    // to standard error with the file and record named, and the exit code is 1.
    EXPECT_EQ(lines.out, "1\t--------\t3000 (12002mm,37step)\n"
                         "2\t--------\tp3 must be a number above 0\n");
    EXPECT_EQ(lines.err, "krlv: " + Path("pitch.krlv").toStdString() +
                             ": record 2: p3 must be a number above 0\n");

    const KrlvRun csv = Krlv({"count", "--csv", Path("pitch.krlv")});
    EXPECT_EQ(csv.exitCode, 1);
    // In CSV the failing record keeps its parameters, leaves count, length_mm and steps empty, and
    // has an apostrophe before its name.
    EXPECT_NE(csv.out.find("\r\n2,'--------,,,,53.9,149.79999999999998,1.31,0,48,0.895,,\r\n"),
              std::string::npos)
        << csv.out;

    // Such a file still exports; its export no longer imports back.
    const KrlvRun exported = Krlv({"export", Path("pitch.krlv")});
    EXPECT_EQ(exported.exitCode, 0);
    const KrlvRun imported = Krlv({"import", "-", "-o", Path("copy.krlv")}, RLIM_INFINITY,
                                  QByteArray::fromStdString(exported.out));
    EXPECT_EQ(imported.exitCode, 1);
    // The expected messages place PARAM_CHIP_PITCH at p3, which is param[3] in the JSON.
    EXPECT_EQ(imported.err, "krlv: record 2, field param[3]: p3 must be a number above 0\n");
    EXPECT_FALSE(QFile::exists(Path("copy.krlv")));
}

TEST_F(KrlvTool, ImportReplacesAnExistingFileOnlyWhenForced)
{
    WriteAll(Path("kept.krlv"), "precious");
    const QByteArray csv = "name,p0,p1,p2,p3,p4,p5\nnew,1,1,1,1,1,1\n";
    // The CSV comes in on standard input ("-").
    const KrlvRun refused = Krlv({"import", "-", "-o", Path("kept.krlv")}, RLIM_INFINITY, csv);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("--force"), std::string::npos);
    EXPECT_EQ(ReadAll(Path("kept.krlv")), "precious");
    EXPECT_EQ(
        Krlv({"import", "-", "-o", Path("kept.krlv"), "--force"}, RLIM_INFINITY, csv).exitCode, 0);
    EXPECT_TRUE(ReadAll(Path("kept.krlv")).contains("new"));

    // A link that leads nowhere is a name that exists too, as krlv new takes it.
    ASSERT_TRUE(QFile::link(Path("nowhere.krlv"), Path("dangling.krlv")));
    const KrlvRun throughLink =
        Krlv({"import", "-", "-o", Path("dangling.krlv")}, RLIM_INFINITY, csv);
    EXPECT_EQ(throughLink.exitCode, 1);
    EXPECT_NE(throughLink.err.find("--force"), std::string::npos);
    // The refusal must not create the target through the link either.
    EXPECT_FALSE(QFile::exists(Path("nowhere.krlv")));
}

#if !defined(KORLAVO_SANITIZED)
// An endless pipe is refused at the bound, and memory that runs out is told, not a crash.
TEST_F(KrlvTool, ImportReadsABoundedInputAndSaysWhenMemoryRunsOut)
{
    // cat streams /dev/zero into krlv, which runs under a 1 GiB address-space limit. krlv must
    // stop at its 256 MiB input bound instead of exhausting memory.
    QProcess zeros;
    QProcess krlv;
    zeros.setStandardOutputProcess(&krlv);
    krlv.setProcessEnvironment(KrlvEnvironment());
    krlv.setChildProcessModifier([] {
        const rlimit limit{rlim_t{1} << 30, rlim_t{1} << 30};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    zeros.start("cat", {"/dev/zero"});
    krlv.start(KRLV_PATH, {"import", "-", "-o", Path("endless.krlv")});
    ASSERT_TRUE(krlv.waitForFinished(60000));
    // cat never ends by itself, so it is killed once krlv has exited.
    zeros.kill();
    zeros.waitForFinished(20000);
    // A normal exit with code 1 shows the bound was hit, not a crash from the limit.
    EXPECT_EQ(krlv.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(krlv.exitCode(), 1);
    EXPECT_EQ(krlv.readAllStandardError().toStdString(),
              "krlv: - is larger than 256 MiB, more than any record file's records\n");
    EXPECT_FALSE(QFile::exists(Path("endless.krlv")));

    // 150 MB of one remark, read under a limit that cannot hold it twice.
    const QByteArray huge =
        "name,p0,p1,p2,p3,p4,p5,remark\nx,1,1,1,1,1,1," + QByteArray(150 << 20, 'r') + "\n";
    const KrlvRun starved =
        Krlv({"import", "-", "-o", Path("starved.krlv")}, rlim_t{400} << 20, huge);
    EXPECT_EQ(starved.exitCode, 1);
    EXPECT_EQ(starved.err, "krlv: out of memory\n");
    EXPECT_FALSE(QFile::exists(Path("starved.krlv")));
}
#endif

// A record file above the size every reader refuses is never written, nor replaces a good one.
TEST_F(KrlvTool, ImportRefusesAFileTooLargeToOpenAgain)
{
    WriteAll(Path("good.krlv"), Bytes(ReelRecordTable{}));
    QByteArray csv = "name,p0,p1,p2,p3,p4,p5,remark\n";
    // 100 rows of 700 << 10 bytes come to 71,680,000 bytes, about 68.4 MiB. That is past the 64
    // MiB read limit yet under the 256 MiB input bound.
    for (int i = 0; i < 100; ++i)
        csv += "x,1,1,1,1,1,1," + QByteArray(700 << 10, 'r') + "\n";
    const KrlvRun refused =
        Krlv({"import", "-", "-o", Path("good.krlv"), "--force"}, RLIM_INFINITY, csv);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("a record file is read only up to 64 MiB"), std::string::npos)
        << refused.err;
    // Even with --force, the existing good file is left exactly as it was.
    EXPECT_EQ(ReadAll(Path("good.krlv")), Bytes(ReelRecordTable{}));
}

// A folder of record files counted at once; what cannot be read is said and skipped.
TEST_F(KrlvTool, CountNamesTheFileOfEachRowWhenThereAreSeveral)
{
    ReelRecordTable second;
    second.m_name[0] = "second";
    WriteAll(Path("a.krlv"), Bytes(ReelRecordTable{}));
    WriteAll(Path("b.krlv"), Bytes(second));
    const std::string a = Path("a.krlv").toStdString(), b = Path("b.krlv").toStdString();

    // The missing file is said on standard error and skipped; the other two are still counted, and
    // the exit code is 1.
    const KrlvRun lines = Krlv({"count", Path("a.krlv"), Path("missing.krlv"), Path("b.krlv")});
    EXPECT_EQ(lines.exitCode, 1);
    // With several files, each line starts with its file's path.
    EXPECT_EQ(lines.out, a + "\t1\t--------\t3000 (12002mm,37step)\n" + b +
                             "\t1\tsecond\t3000 (12002mm,37step)\n");
    EXPECT_EQ(lines.err, Path("missing.krlv").toStdString() + " was not found.\n");

    // -H adds the file column even for a single file.
    const KrlvRun one = Krlv({"count", "-H", "--csv", Path("b.krlv")});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_EQ(one.out, "\xEF\xBB\xBF"
                       "file,no,name,count,length_mm,steps,p0,p1,p2,p3,p4,p5,remark,image\r\n" +
                           b +
                           ",1,second,3000,12002,37,53.9,149.79999999999998,1.31,4,48,0.895,,\r\n");
    // One file alone prints as it always did.
    EXPECT_EQ(Krlv({"count", Path("b.krlv")}).out, "1\tsecond\t3000 (12002mm,37step)\n");
}

TEST_F(KrlvTool, EmptyFileHoldsNoRecords)
{
    // A zero-byte file is valid and holds zero records.
    WriteAll(Path("empty.krlv"), {});
    EXPECT_EQ(Krlv({"check", Path("empty.krlv")}).out, "ok: 0 records\n");
    EXPECT_EQ(Krlv({"export", Path("empty.krlv")}).out, "{\"count\": 0, \"records\": []}\n");
}

TEST_F(KrlvTool, WrongUsageExitsTwoWithTheUsageOnStandardError)
{
    // Each of these is a usage error: no command, an unknown one, too few arguments, or too many.
    // Each exits 2 with the usage on standard error and nothing on standard output.
    for (const QStringList &arguments :
         {QStringList{}, QStringList{"frobnicate"}, QStringList{"estimate", "1", "2"},
          QStringList{"check"}, QStringList{"new", "a", "b"}}) {
        const KrlvRun run = Krlv(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: krlv"), std::string::npos);
    }
    // --help is not an error: it exits 0 with the usage on standard output.
    const KrlvRun help = Krlv({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("krlv export [--csv] FILE"), std::string::npos);
}

} // namespace
