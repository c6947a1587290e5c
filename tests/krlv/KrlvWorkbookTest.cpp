// krlv's workbooks, read back by a reader that is not their writer (openpyxl), and krlv import
// noticing names a spreadsheet has changed.

#include "KrlvProcess.h"
#include "RecordFileWriter.h"
#include "WorkbookRows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QByteArray Bytes(const ReelRecordTable &table)
{
    const auto bytes = WriteRecordFile(table);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class KrlvWorkbook : public testing::Test {
protected:
    KrlvWorkbook()
    {
        // 「0402」 and 「1-2」 are what spreadsheets take for a number and a date; the third
        // record's pitch of 0 describes no reel.
        stock.m_count = 3;
        stock.m_name[0] = "0402";
        stock.m_name[1] = "1-2";
        stock.m_name[2] = "\x83\x8a\x81\x5b\x83\x8b"; // リール in code page 932
        stock.m_param[1][3] = 2;
        stock.m_param[2][3] = 0;
        stock.m_remark[0] = "00123";
        stock.m_image[0] = "\\reels\\0402.jpg";
        WriteAll(Path("stock.krlv"), Bytes(stock));
    }
    QString Path(const char *name) const { return m_dir.filePath(name); }

    ReelRecordTable stock;
    QTemporaryDir m_dir;
};

TEST_F(KrlvWorkbook, ExportKeepsNamesAsTextAndMeasurementsAsNumbers)
{
    const KrlvRun run = Krlv({"export", "--xlsx", "-o", Path("stock.xlsx"), Path("stock.krlv")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::vector<QStringList> rows = WorkbookRows(Path("stock.xlsx"));
    ASSERT_EQ(rows.size(), 4u); // the headings and one row per record, nothing else
    EXPECT_EQ(rows[0], QStringList({"s:name|General", "s:p0|General", "s:p1|General",
                                    "s:p2|General", "s:p3|General", "s:p4|General", "s:p5|General",
                                    "s:image|General", "s:remark|General", "s:offsetX|General",
                                    "s:offsetY|General", "s:個数|General", "s:長さ|General"}));
    EXPECT_EQ(
        rows[1],
        QStringList({"s:0402|General", "n:53.9|0.00", "n:149.8|0.00", "n:1.31|0.00", "n:4|0.00",
                     "n:48|0.00", "n:0.895|0.00", "s:\\reels\\0402.jpg|General", "s:00123|General",
                     "n:-0.1|General", "n:-0.1|General", "n:3000|General", "n:12002|0"}));
    EXPECT_EQ(rows[2][0], "s:1-2|General");
    EXPECT_EQ(rows[2][11], "n:6000|General");
    EXPECT_EQ(rows[3][0], "s:リール|General");
    EXPECT_EQ(rows[3][11], "-"); // no reel, no count
    EXPECT_EQ(rows[3][12], "-");
}

TEST_F(KrlvWorkbook, CountNamesEachFileAndEndsWithPlainTotals)
{
    ReelRecordTable other;
    other.m_name[0] = "other";
    WriteAll(Path("other.krlv"), Bytes(other));
    const KrlvRun run =
        Krlv({"count", "--xlsx", "-o", Path("count.xlsx"), Path("stock.krlv"), Path("other.krlv")});
    // As the count's text does, a record without a count is told and fails the run.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("stock.krlv: record 3: p3 must be a number above 0"), std::string::npos)
        << run.err;
    const std::vector<QStringList> rows = WorkbookRows(Path("count.xlsx"));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].first(), "s:file|General");
    EXPECT_EQ(rows[1].mid(0, 2),
              QStringList({"s:" + Path("stock.krlv") + "|General", "s:0402|General"}));
    EXPECT_EQ(rows[4].mid(0, 2),
              QStringList({"s:" + Path("other.krlv") + "|General", "s:other|General"}));
    EXPECT_EQ(rows[5].first(), "s:合計|General");
    EXPECT_EQ(rows[5][12], "n:12000|General"); // 3000 + 6000 + 3000, a number, not a formula
    EXPECT_EQ(rows[5][13], "n:36006|0");

    // One file has no file column unless asked.
    ASSERT_EQ(Krlv({"count", "--xlsx", "-o", Path("one.xlsx"), Path("other.krlv")}).exitCode, 0);
    const std::vector<QStringList> one = WorkbookRows(Path("one.xlsx"));
    EXPECT_EQ(one[0].first(), "s:name|General");
    EXPECT_EQ(one.back().first(), "s:合計|General");
}

TEST_F(KrlvWorkbook, NothingIsReplacedUnlessForcedAndNothingWrittenForAnUnreadableFile)
{
    WriteAll(Path("kept.xlsx"), "precious");
    const KrlvRun refused = Krlv({"export", "--xlsx", "-o", Path("kept.xlsx"), Path("stock.krlv")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("--force"), std::string::npos);
    EXPECT_EQ(ReadAll(Path("kept.xlsx")), "precious");
    EXPECT_EQ(
        Krlv({"export", "--xlsx", "--force", "-o", Path("kept.xlsx"), Path("stock.krlv")}).exitCode,
        0);
    EXPECT_EQ(WorkbookRows(Path("kept.xlsx")).size(), 4u);

    // A workbook without one of the files would pass for the whole stock.
    const KrlvRun missing = Krlv(
        {"count", "--xlsx", "-o", Path("part.xlsx"), Path("stock.krlv"), Path("missing.krlv")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(QFile::exists(Path("part.xlsx")));
    // Nothing of the work folder is left beside the target.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"kept.xlsx", "stock.krlv"}));
    EXPECT_EQ(Krlv({"export", "--xlsx", Path("stock.krlv")}).exitCode, 2); // no -o
}

// A workbook or labels on a full disk say so, as a record file does, not that something unknown
// went wrong.
TEST_F(KrlvWorkbook, AFullDiskIsToldAsFull)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("full"));
    const QString fullDisk = "mount -t tmpfs -o size=64k tmpfs full && "
                             "(head -c 1M /dev/zero > full/fill 2> /dev/null; true)";
    const QString output = Path("full/stock.out");
    for (const QStringList &args :
         {QStringList{"export", "--xlsx", "-o", output, Path("stock.krlv")},
          QStringList{"count", "--xlsx", "-o", output, Path("stock.krlv")},
          QStringList{"labels", Path("stock.krlv"), "-o", output, "--record", "1"}}) {
        const auto run = KrlvInOwnMounts(fullDisk, args, m_dir.path());
        if (!run)
            GTEST_SKIP() << "needs root and mount namespaces for a small file system";
        EXPECT_EQ(run->exitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(run->err.ends_with("Disk full while accessing " + output.toStdString() + ".\n"))
            << run->err;
    }
}

TEST_F(KrlvWorkbook, ImportWarnsOfNamesASpreadsheetChangedAndStrictRefusesThem)
{
    // What a spreadsheet saves of the export: 0402 without its zero, 1-2 as a date.
    const QByteArray csv = "name,p0,p1,p2,p3,p4,p5\n"
                           "402,53.9,149.8,1.31,4,48,0.9\n"
                           "1月2日,53.9,149.8,1.31,2,48,0.9\n"
                           "2026/01/02,53.9,149.8,1.31,2,48,0.9\n"
                           "1005,53.9,149.8,1.31,2,48,0.9\n";
    const QByteArray before = ReadAll(Path("stock.krlv"));
    const KrlvRun strict =
        Krlv({"import", "-", "-o", Path("stock.krlv"), "--force", "--strict"}, RLIM_INFINITY, csv);
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_EQ(ReadAll(Path("stock.krlv")), before);
    EXPECT_NE(strict.err.find("record 1: the name 402 may be 0402 without its leading zeros"),
              std::string::npos)
        << strict.err;

    const KrlvRun warned =
        Krlv({"import", "-", "-o", Path("stock.krlv"), "--force"}, RLIM_INFINITY, csv);
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_EQ(warned.out, "");
    EXPECT_EQ(
        warned.err,
        "krlv: warning: record 1: the name 402 may be 0402 without its leading zeros, as a "
        "spreadsheet saves it\n"
        "krlv: warning: record 2: the name 1月2日 looks like a date a spreadsheet made of it\n"
        "krlv: warning: record 3: the name 2026/01/02 looks like a date a spreadsheet made "
        "of it\n");
    EXPECT_NE(ReadAll(Path("stock.krlv")), before);
}

} // namespace
