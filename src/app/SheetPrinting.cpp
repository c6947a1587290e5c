#include "SheetPrinting.h"

#include "CKorlavoDoc.h"
#include "CKorlavoView.h"
#include "Prompts.h"
#include "ResourceStrings.h"

#include <QAction>
#include <QCheckBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString ResourceText(int id)
{
    return QString::fromUtf8(ResourceString(id));
}

void UseA4Portrait(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

} // namespace

SheetPrinting::SheetPrinting(const CKorlavoDoc &document, const CKorlavoView &view,
                             Prompts &prompts)
    : m_document(document), m_view(view), m_prompts(prompts)
{}

void SheetPrinting::Print(QPrinter &printer, bool withPictures) const
{
    const bool untitled = m_document.PathName().isEmpty();
    const SheetHeading heading{untitled ? ResourceText(IDS_UNTITLED) : m_document.Title(),
                               m_document.PathName(), QDateTime::currentDateTime()};
    printer.setDocName(heading.fileName);
    PrintStocktakeSheet(printer, m_document, heading, m_view.DataFolder(), withPictures);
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
    if (dialog.exec() == QDialog::Accepted)
        Print(printer, pictures->isChecked());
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
    const QPrinterInfo target = printerName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                      : QPrinterInfo::printerInfo(printerName);
    if (target.isNull()) {
        const QString message = printerName.isEmpty()
                                    ? ResourceText(IDP_NO_PRINTER)
                                    : QString::fromStdString(FormatResourceString(
                                          IDP_UNKNOWN_PRINTER, printerName.toStdString()));
        m_prompts.MessageBox(message, Prompts::Buttons::Ok);
        return false;
    }
    QPrinter printer(target, QPrinter::HighResolution);
    UseA4Portrait(printer);
    Print(printer, false);
    return true;
}
