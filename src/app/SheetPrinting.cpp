#include "SheetPrinting.h"

#include "CKorlavoDoc.h"
#include "PreviewPrintAction.h"
#include "Prompts.h"
#include "QueuePrinting.h"
#include "ResourceStrings.h"
#include "ResourceText.h"
#ifdef Q_OS_WIN
#include "PdfInsteadOfPrinter.h"
#include "SpoolerPrinting.h"
#endif

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewRedrawMs = 300;

QPageLayout A4Portrait()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

// The pages the print dialog chose, all unless a range.
SheetPageRange PageRangeOf(const QPrinter &printer)
{
    if (printer.printRange() == QPrinter::PageRange)
        return {printer.fromPage(), printer.toPage()};
    return {};
}

void UseA4Portrait(QPrinter &printer)
{
    printer.setPageLayout(A4Portrait());
}

// The print dialog proposes the printer's file name when it prints to a file. Setting a name
// makes the printer a PDF printer, so it is made a native one again: the dialog still opens on
// the default printer.
void ProposePdfFile(QPrinter &printer, const QString &recordFile)
{
    if (recordFile.isEmpty())
        return;
    const QFileInfo file(recordFile);
    printer.setOutputFileName(
        file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf")));
    printer.setOutputFormat(QPrinter::NativeFormat);
}

} // namespace

SheetPrinting::SheetPrinting(const CKorlavoDoc &document, Prompts &prompts, SheetPictures &pictures,
                             SheetOrder order)
    : m_document(document), m_prompts(prompts), m_pictures(pictures), m_order(std::move(order))
{}

SheetHeading SheetPrinting::Heading() const
{
    const bool untitled = m_document.PathName().isEmpty();
    // The path as the system writes it: with "\" on Windows.
    return {untitled ? ResourceText(IDS_UNTITLED) : m_document.Title(),
            QDir::toNativeSeparators(m_document.PathName()), QDateTime::currentDateTime()};
}

void SheetPrinting::Print(QPrinter &printer, bool withPictures) const
{
    const SheetHeading heading = Heading();
    printer.setDocName(heading.fileName);
    PrintStocktakeSheet(printer, m_document, heading, m_order, Pictures(withPictures),
                        PageRangeOf(printer));
}

SheetPicture SheetPrinting::Pictures(bool withPictures) const
{
    return withPictures ? m_pictures.Source() : SheetPicture();
}

bool SheetPrinting::WaitForPictures(QWidget *parent) const
{
    m_pictures.Request(SheetPicturePaths(m_document));
    if (m_pictures.AllReady())
        return true;
    QProgressDialog progress(ResourceText(IDS_PREPARING_PICTURES), ResourceText(IDS_CANCEL), 0,
                             m_pictures.Total(), parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(m_pictures.Done());
    QEventLoop loop;
    QObject::connect(&m_pictures, &SheetPictures::Progress, &loop, [&](int done, int) {
        progress.setValue(done);
        if (m_pictures.AllReady())
            loop.quit();
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    loop.exec();
    return m_pictures.AllReady();
}

void SheetPrinting::PrintWithDialog(QWidget *parent, bool withPictures) const
{
    if (!SchedulerAnswers(parent, m_prompts))
        return;
#ifdef Q_OS_WIN
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return OfferPdfInstead(parent, withPictures);
#endif
    QPrinter printer(QPrinter::HighResolution);
    UseA4Portrait(printer);
    ProposePdfFile(printer, m_document.PathName());
    QPrintDialog dialog(&printer, parent);
    // A hundred records take a few pages; any range within them may be chosen.
    dialog.setMinMax(1, 99);
    auto *options = new QWidget;
    auto *pictures = new QCheckBox(ResourceText(IDS_PRINT_PICTURES), options);
    pictures->setChecked(withPictures);
    auto *layout = new QVBoxLayout(options);
    layout->addWidget(pictures);
    layout->addStretch();
    options->setWindowTitle(QStringLiteral("Korlavo"));
    dialog.setOptionTabs({options});
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (pictures->isChecked() && !WaitForPictures(parent))
        return;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        Print(printer, pictures->isChecked());
        return;
    }
    PrintOnQueue(parent, printer.printerName(), printer.pageLayout(), PageRangeOf(printer),
                 printer.copyCount(), pictures->isChecked());
}

void SheetPrinting::Preview(QWidget *parent, int &previewPages) const
{
    if (!SchedulerAnswers(parent, m_prompts))
        return;
    QPrinter printer(QPrinter::HighResolution);
    UseA4Portrait(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    auto *pictures = new QAction(ResourceText(IDS_PRINT_PICTURES), &dialog);
    pictures->setCheckable(true);
    auto *preview = dialog.findChild<QPrintPreviewWidget *>();
    if (auto *toolBar = dialog.findChild<QToolBar *>())
        toolBar->addAction(pictures);
    // Pictures come in off the user-interface thread, with a bar that tells how far; the
    // preview is drawn again as they come, a few times a second at most.
    auto *progress = new QProgressBar(&dialog);
    progress->setVisible(false);
    progress->setFormat(ResourceText(IDS_PREPARING_PICTURES) + QStringLiteral(" %v / %m"));
    // Below the pages, where a narrow window's toolbar cannot hide it.
    if (QLayout *layout = dialog.layout())
        layout->addWidget(progress);
    auto *redraw = new QTimer(&dialog);
    redraw->setSingleShot(true);
    redraw->setInterval(kPreviewRedrawMs);
    QObject::connect(redraw, &QTimer::timeout, preview, &QPrintPreviewWidget::updatePreview);
    QObject::connect(&m_pictures, &SheetPictures::Progress, progress,
                     [progress, redraw](int done, int total) {
                         progress->setRange(0, total);
                         progress->setValue(done);
                         progress->setVisible(done < total);
                         redraw->start();
                     });
    QObject::connect(pictures, &QAction::toggled, preview, [this, preview](bool on) {
        if (on)
            m_pictures.Request(SheetPicturePaths(m_document));
        preview->updatePreview();
    });
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [this, pictures](QPrinter *target) { Print(*target, pictures->isChecked()); });
    if (previewPages == 2)
        preview->setViewMode(QPrintPreviewWidget::FacingPagesView);
    // The preview's own print would go past the scheduler's answer.
    const bool print = RunPreviewPrintingOurselves(dialog);
    if (preview->viewMode() == QPrintPreviewWidget::FacingPagesView)
        previewPages = 2;
    else if (previewPages != 0)
        previewPages = 1;
    if (print)
        PrintWithDialog(parent, pictures->isChecked());
}

#ifdef Q_OS_WIN
void SheetPrinting::OfferPdfInstead(QWidget *parent, bool withPictures) const
{
    const auto chosen = PdfInsteadOfPrinter(m_prompts, m_document.PathName());
    if (!chosen || (withPictures && !WaitForPictures(parent)))
        return;
    QPrinter printer(QPrinter::HighResolution);
    UseA4Portrait(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*chosen);
    Print(printer, withPictures);
}
#endif

bool SheetPrinting::PrintTo(const QString &printerName) const
{
    return PrintOnQueue(nullptr, printerName, A4Portrait(), {}, 1, false);
}

// The sheet goes to a PDF, which the scheduler is handed itself, so that a refusal is known
// and told. No QPrinter is made for the queue: Qt's own look-up of printers waits on a silent
// scheduler without end. Windows' spooler takes no PDF: there the sheet is painted on the
// printer, and the spooler asked about it.
bool SheetPrinting::PrintOnQueue(QWidget *parent, const QString &printerName,
                                 const QPageLayout &layout, SheetPageRange range, int copies,
                                 bool withPictures) const
{
#ifdef Q_OS_WIN
    Q_UNUSED(parent)
    const SheetHeading heading = Heading();
    return PrintThroughSpooler(m_prompts, printerName, layout, copies, heading.fileName,
                               [&](QPrinter &printer) {
                                   PrintStocktakeSheet(printer, m_document, heading, m_order,
                                                       Pictures(withPictures), range);
                               });
#else
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("sheet.pdf"));
    const SheetHeading heading = Heading();
    {
        QPdfWriter pdf(file);
        pdf.setResolution(600);
        pdf.setPageLayout(layout);
        pdf.setTitle(heading.fileName);
        PrintStocktakeSheet(pdf, m_document, heading, m_order, Pictures(withPictures), range);
    }
    return PrintPdfOnQueue(parent, m_prompts, printerName, file, heading.fileName, copies);
#endif
}
