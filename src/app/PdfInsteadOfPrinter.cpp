/*
 * Asks whether to save a PDF instead of printing and, on yes, asks where.
 */
#include "PdfInsteadOfPrinter.h"

#include "Prompts.h"
#include "ResourceStrings.h"
#include "ResourceText.h"

#include <QDir>
#include <QFileInfo>

std::optional<QString> PdfInsteadOfPrinter(Prompts &prompts, const QString &recordPath)
{
    if (prompts.MessageBox(ResourceText(IDP_NO_PRINTER_SAVE_PDF), Prompts::Buttons::YesNo) !=
        Prompts::Answer::Yes)
        return std::nullopt;
    const QFileInfo record(recordPath);
    // "/d/stock.krlv" proposes "/d/stock.pdf"; an unsaved record proposes the untitled name with
    // ".pdf".
    const QString proposed = recordPath.isEmpty()
                                 ? ResourceText(IDS_UNTITLED) + QStringLiteral(".pdf")
                                 : record.dir().filePath(record.completeBaseName() + ".pdf");
    return prompts.SaveFileName({ResourceText(IDS_PDF_SAVE_TITLE),
                                 {ResourceText(IDS_PDF_FILES)},
                                 QStringLiteral("pdf"),
                                 proposed});
}
