#include "SheetPrinting.h"

#include "CKorlavoDoc.h"
#include "CKorlavoView.h"
#include "PrintQueue.h"
#include "Prompts.h"
#include "ResourceStrings.h"

#include <QAction>
#include <QCheckBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString ResourceText(int id)
{
    return QString::fromUtf8(ResourceString(id));
}

QPageLayout A4Portrait()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

void UseA4Portrait(QPrinter &printer)
{
    printer.setPageLayout(A4Portrait());
}

} // namespace

SheetPrinting::SheetPrinting(const CKorlavoDoc &document, const CKorlavoView &view,
                             Prompts &prompts)
    : m_document(document), m_view(view), m_prompts(prompts)
{}

SheetHeading SheetPrinting::Heading() const
{
    const bool untitled = m_document.PathName().isEmpty();
    return {untitled ? ResourceText(IDS_UNTITLED) : m_document.Title(), m_document.PathName(),
            QDateTime::currentDateTime()};
}

void SheetPrinting::Print(QPrinter &printer, bool withPictures) const
{
    const SheetHeading heading = Heading();
    printer.setDocName(heading.fileName);
    SheetPageRange range;
    if (printer.printRange() == QPrinter::PageRange)
        range = {printer.fromPage(), printer.toPage()};
    PrintStocktakeSheet(printer, m_document, heading, m_view.DataFolder(), withPictures, range);
}

void SheetPrinting::PrintWithDialog(QWidget *parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    UseA4Portrait(printer);
    QPrintDialog dialog(&printer, parent);
    // A hundred records take a few pages; any range within them may be chosen.
    dialog.setMinMax(1, 99);
    auto *options = new QWidget;
    auto *pictures = new QCheckBox(ResourceText(IDS_PRINT_PICTURES), options);
    auto *layout = new QVBoxLayout(options);
    layout->addWidget(pictures);
    layout->addStretch();
    options->setWindowTitle(QStringLiteral("Korlavo"));
    dialog.setOptionTabs({options});
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        Print(printer, pictures->isChecked());
        return;
    }
    SheetPageRange range;
    if (printer.printRange() == QPrinter::PageRange)
        range = {printer.fromPage(), printer.toPage()};
    PrintOnQueue(printer.printerName(), printer.pageLayout(), range, printer.copyCount(),
                 pictures->isChecked());
}

void SheetPrinting::Preview(QWidget *parent, int &previewPages) const
{
    QPrinter printer(QPrinter::HighResolution);
    UseA4Portrait(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    auto *pictures = new QAction(ResourceText(IDS_PRINT_PICTURES), &dialog);
    pictures->setCheckable(true);
    auto *preview = dialog.findChild<QPrintPreviewWidget *>();
    if (auto *toolBar = dialog.findChild<QToolBar *>())
        toolBar->addAction(pictures);
    QObject::connect(pictures, &QAction::toggled, preview, &QPrintPreviewWidget::updatePreview);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [this, pictures](QPrinter *target) { Print(*target, pictures->isChecked()); });
    if (previewPages == 2)
        preview->setViewMode(QPrintPreviewWidget::FacingPagesView);
    dialog.exec();
    if (preview->viewMode() == QPrintPreviewWidget::FacingPagesView)
        previewPages = 2;
    else if (previewPages != 0)
        previewPages = 1;
}

bool SheetPrinting::PrintTo(const QString &printerName) const
{
    return PrintOnQueue(printerName, A4Portrait(), {}, 1, false);
}

// The sheet goes to a PDF, which the scheduler is handed itself, so that a refusal is known
// and told. No QPrinter is made for the queue: Qt's own look-up of printers waits on a silent
// scheduler without end.
bool SheetPrinting::PrintOnQueue(const QString &printerName, const QPageLayout &layout,
                                 SheetPageRange range, int copies, bool withPictures) const
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("sheet.pdf"));
    const SheetHeading heading = Heading();
    {
        QPdfWriter pdf(file);
        pdf.setResolution(600);
        pdf.setPageLayout(layout);
        pdf.setTitle(heading.fileName);
        PrintStocktakeSheet(pdf, m_document, heading, m_view.DataFolder(), withPictures, range);
    }
    const PrintOutcome outcome = PrintPdf(printerName.toStdString(), file.toStdString(),
                                          heading.fileName.toStdString(), copies);
    if (outcome.problem == PrintProblem::None)
        return true;
    const std::string name = outcome.printer.empty()
                                 ? std::string(ResourceString(IDS_DEFAULT_PRINTER))
                                 : outcome.printer;
    QString message;
    switch (outcome.problem) {
    case PrintProblem::NoPrinter:
        message = name == ResourceString(IDS_DEFAULT_PRINTER)
                      ? ResourceText(IDP_NO_PRINTER)
                      : QString::fromStdString(FormatResourceString(IDP_UNKNOWN_PRINTER, name));
        break;
    case PrintProblem::NotAccepting:
        message = QString::fromStdString(FormatResourceString(IDP_PRINTER_NOT_ACCEPTING, name));
        break;
    case PrintProblem::QueueStopped:
        message = QString::fromStdString(FormatResourceString(IDP_PRINTER_STOPPED, name));
        break;
    case PrintProblem::JobStopped:
        message = QString::fromStdString(FormatResourceString(IDP_PRINT_JOB_STOPPED, name));
        break;
    case PrintProblem::NoAnswer:
        message = QString::fromStdString(FormatResourceString(IDP_PRINTER_NO_ANSWER, name));
        break;
    case PrintProblem::NotSubmitted:
    case PrintProblem::None:
        message = QString::fromStdString(FormatResourceString(IDP_PRINT_NOT_SUBMITTED, name));
        break;
    }
    m_prompts.MessageBox(message, Prompts::Buttons::Ok);
    return false;
}
