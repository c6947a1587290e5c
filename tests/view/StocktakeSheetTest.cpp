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

TEST(StocktakeSheet, PrintsEveryRecordWithItsCountAndRepeatsTheHeadingsOnEveryPage)
{
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    CKorlavoDoc table(prompts);
    table.m_count = MAX_RECORDS;
    for (int i = 0; i < MAX_RECORDS; ++i) {
        table.m_name[i] = "reel-" + std::to_string(i + 1);
        table.m_param[i][3] = 1 + i % 4;
    }
    table.m_remark[7] = std::string(300, 'x');
    table.m_name[9] = "reel-10 \r\nsecond\rthird\nline";
    table.m_remark[9] = "remark\r\nbroken";

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("sheet.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    PrintStocktakeSheet(
        printer, table,
        {"stock.krlv", "/srv/reels/stock.krlv", QDateTime(QDate(2026, 12, 16), QTime(9, 5))},
        RecordOrder(table));

    const QStringList pages = PdfPages(folder.filePath("sheet.pdf"));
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
        EXPECT_TRUE(pages[page].contains("名称"));
        EXPECT_TRUE(pages[page].contains("個数"));
        EXPECT_TRUE(pages[page].contains("長さ"));
    }
    EXPECT_TRUE(all.contains("12002")); // the tape's length, in mm
    // Line breaks print as spaces, on the record's own line.
    EXPECT_TRUE(all.contains(QRegularExpression("reel-10 +second third line +.*remark broken")))
        << all.toStdString();
    // A long remark is cut, not wrapped.
    EXPECT_FALSE(all.contains(QString(300, 'x')));
    EXPECT_TRUE(all.contains("xxx…"));
}

// The sheet's pictures are made on workers, once: a second sheet, or the preview drawn again,
// finds them made.
TEST(SheetPictures, AreMadeOffTheUserInterfaceThreadAndKept)
{
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    CKorlavoDoc table(prompts);
    table.SetPathName(folder.filePath("stock.krlv"));
    table.m_count = 3;
    for (int i = 0; i < 3; ++i) {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 100, 200, 200));
        ASSERT_TRUE(photo.save(folder.filePath(QString("r%1.jpg").arg(i))));
        table.m_image[i] = "\\r" + std::to_string(i) + ".jpg";
    }
    const QStringList paths = SheetPicturePaths(table);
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
    PrintStocktakeSheet(printer, table, {"stock.krlv", "", QDateTime::currentDateTime()},
                        RecordOrder(table), pictures.Source());
    EXPECT_TRUE(PdfPages(folder.filePath("sheet.pdf")).join('\n').contains("画像"));
}

} // namespace
