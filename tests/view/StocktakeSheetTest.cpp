#include "StocktakeSheet.h"
#include "ScriptedPrompts.h"
#include "SheetPictures.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The text of a PDF file, page by page, as pdftotext reads it.
QStringList PdfPages(const QString &path)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    EXPECT_FALSE(pdftotext.isEmpty()) << "setup.sh installs poppler-utils";
    QProcess process;
    process.start(pdftotext, {"-layout", path, "-"});
    EXPECT_TRUE(process.waitForFinished(30000));
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString PrintToPdf(const CKorlavoDoc &document, const QString &file, const SheetOrder &order)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    PrintStocktakeSheet(
        printer, document,
        {"stock.krlv", "/srv/reels/stock.krlv", QDateTime(QDate(2026, 12, 16), QTime(9, 5))},
        order);
    return file;
}

TEST(StocktakeSheet, PrintsEveryRecordWithItsCountAndRepeatsTheHeadingsOnEveryPage)
{
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    CKorlavoDoc document(prompts);
    ReelRecordTable table;
    table.m_count = MAX_RECORDS;
    for (int i = 0; i < MAX_RECORDS; ++i) {
        table.m_name[i] = "reel-" + std::to_string(i + 1);
        table.m_param[i][3] = 1 + i % 4;
    }
    table.m_name[9] = "reel-10 \r\nsecond\rthird\nline";
    table.m_remark[9] = "remark\r\nbroken";

    document.LoadRecords(table);
    const QStringList pages =
        PdfPages(PrintToPdf(document, folder.filePath("sheet.pdf"), RecordOrder(document)));
    ASSERT_GE(pages.size(), 2);
    const QString all = pages.join('\n');
    for (int i = 0; i < MAX_RECORDS; ++i)
        EXPECT_TRUE(all.contains(QString("reel-%1 ").arg(i + 1))) << i;
    for (const char *count : {"12001", "6000", "4000", "3000"})
        EXPECT_TRUE(all.contains(count)) << count;
    for (int page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(
            pages[page].contains(QRegularExpression("stock\\.krlv +/srv/reels/stock\\.krlv")));
        EXPECT_TRUE(pages[page].contains("2026-12-16 09:05"));
        EXPECT_TRUE(pages[page].contains(
            QRegularExpression(QString(" %1 ?/ ?%2\\b").arg(page + 1).arg(pages.size()))));
        // 実数 and 確認 follow 個数 on the headings' line.
        EXPECT_TRUE(pages[page].contains(QRegularExpression("名称.*個数 +実数 +確認 +長さ +備考")))
            << pages[page].toStdString();
        // Printed in record order, the sheet does not say how it is ordered.
        EXPECT_FALSE(pages[page].contains("並び順"));
    }
    EXPECT_TRUE(all.contains("12002")); // the tape's length, in mm
    // Line breaks print as spaces, on the record's own line.
    EXPECT_TRUE(all.contains(QRegularExpression("reel-10 +second third line +.*remark broken")))
        << all.toStdString();
    // The totals close the last page only: every reel, its chips, digits only.
    EXPECT_EQ(all.count("合計"), 1);
    EXPECT_TRUE(
        pages.last().contains(QRegularExpression("合計\\s+リール 100 本\\s+個数 625025\\b")))
        << pages.last().toStdString();
    EXPECT_FALSE(all.contains("リールを表していない記録"));
}

// A stock room's names: long part numbers with their maker's words, remarks of a paragraph.
TEST(StocktakeSheet, WrapsLongNamesWholeBreaksHeadingsOnlyBetweenWordsAndCountsNoReelApart)
{
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    CKorlavoDoc document(prompts);
    ReelRecordTable table;
    table.m_count = 4;
    const std::string longName = "GRM155R71H104KE14D 0.1uF 50V X7R 0402 Murata tape 8mm feeder 3";
    table.m_name[0] = longName;
    table.m_name[1] = "short";
    table.m_name[2] = "no-reel";
    table.m_param[2][3] = 0;
    table.m_name[3] = "third";
    table.m_remark[1] = std::string(400, 'x');

    const SheetOrder order{{3, 0, 2, 1}, "個数（降順）"};
    document.LoadRecords(table);
    const QStringList pages = PdfPages(PrintToPdf(document, folder.filePath("sheet.pdf"), order));
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages.first();
    const QStringList lines = page.split(QChar(0x0a));

    // The name is whole, on two lines, with no ellipsis.
    QStringList nameLines;
    for (const QString &line : lines) {
        if (line.contains(QRegularExpression("GRM155|feeder")))
            nameLines << line;
    }
    ASSERT_EQ(nameLines.size(), 2) << page.toStdString();
    const QString name = QString::fromStdString(longName);
    const QString first = nameLines[0].simplified().remove(QRegularExpression("^1 ")),
                  second = nameLines[1].simplified().remove(QRegularExpression("^1 "));
    EXPECT_TRUE(name.startsWith(first.left(first.indexOf(" 53.90")).trimmed()))
        << page.toStdString();
    EXPECT_TRUE(name.endsWith(second.left(second.indexOf(" 53.90")).trimmed()))
        << page.toStdString();
    EXPECT_FALSE(page.contains("…\n") && nameLines.join("").contains("…"));

    // Headings: a bracket starts a line of its own, words are never cut.
    EXPECT_TRUE(page.contains("リール径")) << page.toStdString();
    EXPECT_TRUE(page.contains("（最低）"));
    EXPECT_TRUE(page.contains("チップピッチ"));
    EXPECT_FALSE(page.contains("リール径（\n"));
    EXPECT_FALSE(page.contains(QRegularExpression("チップピッ\\s")));

    // A remark takes three lines at most, then ends in an ellipsis.
    const qsizetype xLines = std::count_if(
        lines.begin(), lines.end(), [](const QString &line) { return line.contains("xxxxx"); });
    EXPECT_EQ(xLines, 3);
    EXPECT_TRUE(page.contains("xxx…"));

    // The overview's order, named in the heading.
    EXPECT_TRUE(page.contains("並び順: 個数（降順）"));
    const qsizetype third = page.indexOf("third"), grm = page.indexOf("GRM155"),
                    noReel = page.indexOf("no-reel"), shortName = page.indexOf("short");
    EXPECT_LT(third, grm);
    EXPECT_LT(grm, noReel);
    EXPECT_LT(noReel, shortName);

    EXPECT_TRUE(page.contains(QRegularExpression("合計\\s+リール 3 本\\s+個数 9000\\b")))
        << page.toStdString();
    EXPECT_TRUE(page.contains("リールを表していない記録 1 件（合計に含めていません）"));
}

// However full the last page, the totals are printed once, whole, below its last row.
TEST(StocktakeSheet, TotalsFindRoomOnTheLastPageOrANewOne)
{
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    CKorlavoDoc document(prompts);
    ReelRecordTable table;
    bool totalsAlone = false;
    for (int count = 30; count <= 50; ++count) {
        SCOPED_TRACE(count);
        table.m_count = count;
        document.LoadRecords(table);
        const QStringList pages =
            PdfPages(PrintToPdf(document, folder.filePath("sheet.pdf"), RecordOrder(document)));
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_EQ(pages.join('\n').count("合計"), 1);
        EXPECT_TRUE(pages.last().contains(QString("リール %1 本").arg(count)));
        EXPECT_TRUE(pages.join('\n').contains(QString("%1 --------").arg(count)));
        totalsAlone = totalsAlone || !pages.last().contains("--------");
    }
    EXPECT_TRUE(totalsAlone); // one of the counts filled its last page
}

// The sheet's pictures are made on workers, once: a second sheet, or the preview drawn again,
// finds them made.
TEST(SheetPictures, AreMadeOffTheUserInterfaceThreadAndKept)
{
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    CKorlavoDoc document(prompts);
    ReelRecordTable table;
    document.SetPathName(folder.filePath("stock.krlv"));
    table.m_count = 3;
    for (int i = 0; i < 3; ++i) {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 100, 200, 200));
        ASSERT_TRUE(photo.save(folder.filePath(QString("r%1.jpg").arg(i))));
        table.m_image[i] = "\\r" + std::to_string(i) + ".jpg";
    }
    document.LoadRecords(table);
    const QStringList paths = SheetPicturePaths(document);
    ASSERT_EQ(paths.size(), 3);

    SheetPictures pictures;
    QSignalSpy progress(&pictures, &SheetPictures::Progress);
    pictures.Request(paths);
    EXPECT_FALSE(pictures.AllReady()); // nothing was decoded here
    ASSERT_TRUE(QTest::qWaitFor([&] { return pictures.AllReady(); }, 20000));
    EXPECT_EQ(progress.last().at(0).toInt(), 3);
    const QImage made = pictures.Source()(paths[1]);
    EXPECT_LE(made.width(), SHEET_PICTURE_BOX.width());
    EXPECT_LE(made.height(), SHEET_PICTURE_BOX.height());
    EXPECT_FALSE(made.isNull());

    pictures.Request(paths);
    EXPECT_TRUE(pictures.AllReady());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("sheet.pdf"));
    PrintStocktakeSheet(printer, document, {"stock.krlv", "", QDateTime::currentDateTime()},
                        RecordOrder(document), pictures.Source());
    EXPECT_TRUE(PdfPages(folder.filePath("sheet.pdf")).join('\n').contains("画像"));
}

} // namespace
