// Labels printed from the program: the label's size chosen and remembered, pages of exactly
// that size whose code reads back, and records that describe no reel named and left out.

#include "LabelPrinting.h"
#include "LabelSizeDialog.h"
#include "RecordsEdit.h"
#include "ScriptedPrompts.h"

#include "AnsiText.h"
#include "CKorlavoDoc.h"
#include "ResourceStrings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(LabelSize, IsChosenFromTheMediaOrGivenAndRemembered)
{
    {
        LabelSizeDialog dialog;
        EXPECT_EQ(dialog.Size(), QSizeF(62, 29));
        EXPECT_FALSE(dialog.WidthBox()->isEnabled());
        dialog.Media()->setCurrentIndex(2);
        EXPECT_EQ(dialog.Size(), QSizeF(57, 32));
        dialog.Media()->setCurrentIndex(dialog.Media()->count() - 1);
        EXPECT_TRUE(dialog.WidthBox()->isEnabled());
        dialog.WidthBox()->setValue(70);
        dialog.HeightBox()->setValue(400); // beyond any label: held at the largest
        dialog.accept();
    }
    LabelSizeDialog again;
    EXPECT_EQ(again.Media()->currentIndex(), again.Media()->count() - 1);
    EXPECT_EQ(again.Size(), QSizeF(70, 300));
}

// Each label's part number is proposed from the label read on its photo this session, else from
// its name, else left empty; the user's changes are what print, and only ASCII is typed.
TEST(LabelSize, ProposesEachLabelsPartNumberToChange)
{
    ScriptedPrompts prompts;
    CKorlavoDoc document(prompts);
    RecordsEdit(document)->m_count = 3;
    RecordsEdit(document)->m_name[0] = QStringToAnsi(QStringLiteral("チップ抵抗 RC0603FR-0710KL"));
    RecordsEdit(document)->m_name[1] = QStringToAnsi(QStringLiteral("コンデンサ"));
    RecordsEdit(document)->m_image[1] = "/photos/reel2.jpg";
    RecordsEdit(document)->m_name[2] = QStringToAnsi(QStringLiteral("予備"));
    document.RememberLabelPartNumber(document.PictureFile(1), "GRM155R71C104KA88D");
    EXPECT_EQ(document.PartNumber(0), "RC0603FR-0710KL");
    EXPECT_EQ(document.PartNumber(1), "GRM155R71C104KA88D");
    EXPECT_EQ(document.PartNumber(2), "");

    std::vector<LabelPartRow> rows;
    for (int record = 0; record < 3; ++record)
        rows.push_back(
            {record, LabelName(document.Records(), record), document.PartNumber(record)});
    LabelSizeDialog dialog(nullptr, rows);
    dialog.show();
    QTableView *table = dialog.PartTable();
    EXPECT_EQ(table->model()->index(1, 1).data().toString(), QStringLiteral("コンデンサ"));
    table->setCurrentIndex(table->model()->index(2, 2)); // editing starts as it becomes current
    auto *editor = table->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->insert(QStringLiteral("予"));
    QTest::keyClicks(editor, QStringLiteral("CL10A106"));
    // Enter ends the edit and OK takes it, as clicking OK at once does.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.PartNumbers(),
              (std::vector<std::string>{"RC0603FR-0710KL", "GRM155R71C104KA88D", "CL10A106"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor
    table->setCurrentIndex(table->model()->index(0, 2));
    editor = table->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "RC0603");
    QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.PartNumbers()[0], "RC0603");
}

TEST(LabelPrinting, PrintsPagesOfTheLabelsSizeAndLeavesOutWhatIsNoReel)
{
    ScriptedPrompts prompts;
    CKorlavoDoc document(prompts);
    RecordsEdit(document)->m_count = 3;
    RecordsEdit(document)->m_name[0] = "0402";
    RecordsEdit(document)->m_param[1][PARAM_CHIP_PITCH] = 0;
    RecordsEdit(document)->m_name[2] = "LED";
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("labels.pdf"));
    // As the print dialog leaves it: its own paper, in landscape.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    LabelPrinting(document, prompts)
        .Print(printer, {{0, "0402"}, {2, "LED"}}, QDate(2026, 12, 16), QSizeF(54, 25));
    QProcess info;
    info.start("pdfinfo", {"-f", "1", "-l", "9", dir.filePath("labels.pdf")});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString pages = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(pages.contains("Pages:           2")) << pages.toStdString();
    EXPECT_EQ(pages.count("size:  153 x 71 pts"), 2) << pages.toStdString();

    // Only records that describe no reel: said, and nothing opens to print.
    LabelPrinting(document, prompts).PrintWithPreview(nullptr, {1});
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text.toStdString(), FormatResourceString(IDP_LABELS_LEFT_OUT, "2"));
}

// A part number too long for the largest Data Matrix ends nothing: its record is named, once
// however often the preview paints, with its name cut short for the message, and the others print.
TEST(LabelPrinting, NamesARecordWhosePartNumberIsTooLongForTheCodeAndPrintsTheOthers)
{
    ScriptedPrompts prompts;
    CKorlavoDoc document(prompts);
    RecordsEdit(document)->m_count = 3;
    RecordsEdit(document)->m_name[0] = "0402";
    RecordsEdit(document)->m_name[1] = std::string(3200, 'a');
    RecordsEdit(document)->m_name[2] = "LED";
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("labels.pdf"));
    const LabelPrinting printing(document, prompts);
    const std::vector<LabelRequest> labels = {{0, "0402"}, {1, std::string(3200, 'a')}, {2, "LED"}};
    printing.Print(printer, labels, QDate(2026, 12, 16), QSizeF(62, 29));
    QProcess info;
    info.start("pdfinfo", {dir.filePath("labels.pdf")});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains("Pages:           2"));
    const std::string_view text = ResourceString(IDP_LABEL_NAME_TOO_LONG);
    const QString named =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
            .arg("2", QString(129, 'a') + QStringLiteral("…") + QString(130, 'a'));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, named);

    printing.Print(printer, labels, QDate(2026, 12, 16), QSizeF(62, 29));
    EXPECT_EQ(prompts.shown.size(), 1u);
}

} // namespace
