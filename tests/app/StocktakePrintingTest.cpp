// The stocktake sheet printed through the print dialog to a PDF file: from the form in record
// order, from the overview in its order; either way proposing the PDF beside the record file.

#include "LifecycleFixture.h"
#include "RecordOverviewModel.h"
#include "RecordOverviewWindow.h"

#include <QComboBox>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>

namespace {

QString PdfText(const QString &path)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", path, "-"});
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

class StocktakePrinting : public Lifecycle {
protected:
    StocktakePrinting()
    {
        // Pitches 4, 1 and 2: 3000, 12001 and 6000 chips.
        ReelRecordTable table;
        table.m_count = 3;
        const char *names[] = {"alpha", "bravo", "charlie"};
        const double pitches[] = {4, 1, 2};
        for (int i = 0; i < 3; ++i) {
            table.m_name[i] = names[i];
            table.m_param[i][3] = pitches[i];
        }
        const auto bytes = WriteRecordFile(table);
        const QString file =
            MakeFile("shelf/stock.krlv", QByteArray(reinterpret_cast<const char *>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size())));
        EXPECT_TRUE(app.OpenRecordFile(file));
    }

    // Answers the print dialog when it opens: notes the file it proposes, then prints to the
    // PDF file `output`. The dialog is looked for as the program's own waits go on.
    void PrintToPdfWhenAsked(const QString &output)
    {
        auto *timer = new QTimer(&frame());
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, output] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer->deleteLater();
            auto *printers = dialog->findChild<QComboBox *>("printers");
            auto *fileName = dialog->findChild<QLineEdit *>("filename");
            ASSERT_TRUE(printers && fileName);
            printers->setCurrentIndex(printers->count() - 1); // print to a file (PDF)
            proposed = fileName->text();
            fileName->setText(output);
            dialog->accept();
        });
        timer->start(50);
    }

    QString proposed;
};

TEST_F(StocktakePrinting, FromTheFormInRecordOrderFromTheOverviewInItsOrder)
{
    PrintToPdfWhenAsked(Path("form.pdf"));
    Trigger(ID_FILE_PRINT);
    EXPECT_EQ(proposed, Path("shelf/stock.pdf"));
    const QString form = PdfText(Path("form.pdf"));
    EXPECT_LT(form.indexOf("alpha"), form.indexOf("bravo"));
    EXPECT_LT(form.indexOf("bravo"), form.indexOf("charlie"));
    EXPECT_FALSE(form.contains("並び順"));
    EXPECT_TRUE(form.contains(QRegularExpression("合計\\s+リール 3 本\\s+個数 21001\\b")))
        << form.toStdString();

    Trigger(ID_VIEW_OVERVIEW);
    RecordOverviewWindow *overview = frame().Overview();
    ASSERT_NE(overview, nullptr);
    overview->Table()->sortByColumn(RecordOverviewModel::Count, Qt::DescendingOrder);
    QPushButton *print = nullptr;
    for (QPushButton *button : overview->findChildren<QPushButton *>())
        if (button->text() == "印刷(&P)...")
            print = button;
    ASSERT_NE(print, nullptr);
    PrintToPdfWhenAsked(Path("overview.pdf"));
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(proposed, Path("shelf/stock.pdf"));
    const QString sorted = PdfText(Path("overview.pdf"));
    EXPECT_TRUE(sorted.contains("並び順: 個数（降順）")) << sorted.toStdString();
    EXPECT_LT(sorted.indexOf("bravo"), sorted.indexOf("charlie"));
    EXPECT_LT(sorted.indexOf("charlie"), sorted.indexOf("alpha"));
}

} // namespace
