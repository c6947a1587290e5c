/*
 * Prints reel labels for chosen records. PrintWithPreview leaves out records that describe no
 * reel, asks for the label size and part numbers, and shows a preview that paints through Print.
 * Printing from the preview goes to PrintWithDialog, which sends the labels to a PDF file, to a
 * print queue as a PDF or, on Windows, to the spooler. TellNamesTooLong reports records whose name
 * did not fit, each record once for the object's life.
 */
#include "LabelPrinting.h"

#include "CKorlavoDoc.h"
#include "ChipEstimate.h"
#include "LabelSizeDialog.h"
#include "PreviewPrintAction.h"
#include "Prompts.h"
#include "QueuePrinting.h"
#include "ReelLabelPages.h"
#include "ResourceStrings.h"
#ifdef Q_OS_WIN
#include "PdfInsteadOfPrinter.h"
#include "SpoolerPrinting.h"

#include <QPrinterInfo>
#endif

#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>

void LabelPrinting::PrintWithPreview(QWidget *parent, const std::vector<int> &records) const
{
    QStringList leftOut;
    std::vector<int> printed;
    // A record left out is told by its number counted from 1, so index 4 appears as 5.
    for (const int record : records) {
        if (m_document.Estimate(record).DescribesReel())
            printed.push_back(record);
        else
            leftOut << QString::number(record + 1);
    }
    if (!leftOut.isEmpty())
        m_prompts.MessageBox(
            QString::fromStdString(FormatResourceString(
                IDP_LABELS_LEFT_OUT, leftOut.join(QStringLiteral(", ")).toStdString())),
            Prompts::Buttons::Ok);
    if (printed.empty())
        return;
    std::vector<LabelPartRow> rows;
    for (const int record : printed)
        rows.push_back(
            {record, LabelName(m_document.Records(), record), m_document.PartNumber(record)});
    LabelSizeDialog size(parent, rows);
    // Nothing is printed unless the size dialog is accepted and SchedulerAnswers returns true.
    if (size.exec() != QDialog::Accepted || !SchedulerAnswers(parent, m_prompts))
        return;
    std::vector<LabelRequest> labels;
    const std::vector<std::string> partNumbers = size.PartNumbers();
    // Relies on PartNumbers giving one entry per row, in the order the rows were given.
    for (std::size_t i = 0; i < printed.size(); ++i)
        labels.push_back({printed[i], partNumbers[i]});
    QPrinter printer(QPrinter::HighResolution);
    const QSizeF labelSize = size.Size();
    QPrintPreviewDialog preview(&printer, parent);
    // Taken once, so every repaint of the preview and any printing started from it show the same
    // date.
    const QDate today = QDate::currentDate();
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this, &labels, today, labelSize](QPrinter *target) {
                         Print(*target, labels, today, labelSize);
                     });
    // When this returns true, the labels go through the print dialog with the same date and size.
    if (RunPreviewPrintingOurselves(preview))
        PrintWithDialog(parent, labels, today, labelSize);
}

// A PDF file is written here; a printer is handed a PDF of the labels itself, so that a refusal
// is known and told, and the label is printed on the printer's own medium of its size. Windows'
// spooler takes pages, not PDF files: there the labels are painted on the printer at their size,
// and the spooler is asked what became of the job.
void LabelPrinting::PrintWithDialog(QWidget *parent, const std::vector<LabelRequest> &labels,
                                    QDate printed, QSizeF labelSize) const
{
    QPrinter printer(QPrinter::HighResolution);
#ifdef Q_OS_WIN
    // With no printer at all, the user is offered a PDF file in its place; declining prints
    // nothing.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        if (const auto chosen = PdfInsteadOfPrinter(m_prompts, m_document.PathName())) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(*chosen);
            Print(printer, labels, printed, labelSize);
        }
        return;
    }
#endif
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        Print(printer, labels, printed, labelSize);
        return;
    }
#ifdef Q_OS_WIN
    const QPageLayout layout(
        QPageSize(labelSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF());
    PrintThroughSpooler(m_prompts, printer.printerName(), layout, printer.copyCount(),
                        m_document.Title(),
                        [&](QPrinter &target) { Print(target, labels, printed, labelSize); });
#else
    // The folder and the PDF in it are removed when this function returns.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("labels.pdf"));
    LabelsLeftOut leftOut;
    {
        // The writer is destroyed at the end of this block, so the file is closed before it is
        // handed to the queue.
        QPdfWriter pdf(file);
        pdf.setResolution(600);
        pdf.setPageSize(
            QPageSize(labelSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF());
        leftOut = PaintReelLabels(pdf, m_document.Estimates(), labels, printed);
    }
    TellNamesTooLong(leftOut.withNameTooLong);
    // When the name of every label was too long, nothing is sent to the queue.
    if (leftOut.withNameTooLong.size() == labels.size())
        return;
    PrintPdfOnQueue(parent, m_prompts, printer.printerName(), file, m_document.Title(),
                    printer.copyCount(), labelSize);
#endif
}

// The print dialog puts its printer's default paper back: the label's size is set again each
// time the labels are painted.
void LabelPrinting::Print(QPrinter &printer, const std::vector<LabelRequest> &labels, QDate printed,
                          QSizeF labelSize) const
{
    // The full page with zero margins makes the page exactly the label's size in millimetres.
    printer.setPageSize(
        QPageSize(labelSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    printer.setFullPage(true);
    TellNamesTooLong(
        PaintReelLabels(printer, m_document.Estimates(), labels, printed).withNameTooLong);
}

void LabelPrinting::TellNamesTooLong(const std::vector<int> &records) const
{
    const std::string_view text = ResourceString(IDP_LABEL_NAME_TOO_LONG);
    QStringList told;
    for (const int record : records) {
        // A record already told in an earlier painting, such as a preview repaint, is skipped.
        if (!m_toldNamesTooLong.insert(record).second)
            continue;
        const std::string name = LabelName(m_document.Records(), record).toStdString();
        told << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                    .arg(QString::number(record + 1),
                         QString::fromStdString(ShortenedForMessage(name)));
    }
    if (!told.isEmpty())
        m_prompts.MessageBox(told.join(QLatin1Char('\n')), Prompts::Buttons::Ok);
}
