#pragma once

// The print commands: 印刷 with the print dialog, whose options tab adds the reels' pictures;
// 印刷プレビュー, which can add them too and whose print button leads to the same dialog; and the
// print switches' printing to a printer by name, or the default one, without a dialog. Each prints
// the document's stocktake sheet, its records in the order given, on A4 portrait unless the dialog
// says otherwise; printing to a file proposes the record file's name with .pdf, in its folder.
// Printing on a printer goes through the scheduler's own answer, so a refused or stopped job is
// told, never taken for printed.

#include "SheetPictures.h"
#include "StocktakeSheet.h"

#include <QPageLayout>
#include <QString>

class CKorlavoDoc;
class Prompts;
class QPrinter;
class QWidget;

class SheetPrinting {
public:
    SheetPrinting(const CKorlavoDoc &document, Prompts &prompts, SheetPictures &pictures,
                  SheetOrder order);

    // `withPictures` is the pictures option the dialog opens with.
    void PrintWithDialog(QWidget *parent, bool withPictures = false) const;
    // `previewPages` is the "PreviewPages" setting: 2 opens with facing pages, anything else
    // with one; the choice made in the preview goes back into it.
    void Preview(QWidget *parent, int &previewPages) const;
    // To `printerName`, or to the default printer when it is empty; false after telling why.
    bool PrintTo(const QString &printerName) const;

private:
    SheetHeading Heading() const;
    SheetPicture Pictures(bool withPictures) const;
    // Every picture of the sheet made before printing, with a progress dialog while they come;
    // false when the user cancels.
    bool WaitForPictures(QWidget *parent) const;
    void Print(QPrinter &printer, bool withPictures) const;
    // The sheet on the printer `printerName` (the default one when it is empty); false after
    // telling why it was not printed. With a `parent` the window answers meanwhile.
    bool PrintOnQueue(QWidget *parent, const QString &printerName, const QPageLayout &layout,
                      SheetPageRange range, int copies, bool withPictures) const;
#ifdef Q_OS_WIN
    // Where Windows has no printer Qt's print dialog does not open: the user is told so and
    // may have the sheet as a PDF instead.
    void OfferPdfInstead(QWidget *parent, bool withPictures) const;
#endif

    const CKorlavoDoc &m_document;
    Prompts &m_prompts;
    SheetPictures &m_pictures;
    SheetOrder m_order;
};
