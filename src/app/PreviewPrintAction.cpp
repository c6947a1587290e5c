#include "PreviewPrintAction.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>

bool RunPreviewPrintingOurselves(QPrintPreviewDialog &preview)
{
    // The preview names its print action so, in the language of Qt's loaded translation.
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    bool print = false;
    for (QAction *action : preview.findChildren<QAction *>()) {
        if (action->text() != printText)
            continue;
        QObject::disconnect(action, nullptr, &preview, nullptr);
        QObject::connect(action, &QAction::triggered, &preview, [&preview, &print] {
            print = true;
            preview.accept();
        });
    }
    preview.exec();
    return print;
}
