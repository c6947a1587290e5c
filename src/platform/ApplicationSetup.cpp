/*
 * Sets the style, the font and Qt's Japanese translations on the application before any window
 * opens.
 */
#include "ApplicationSetup.h"

#include "DialogUnits.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void SetUpApplication(QApplication &application)
{
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setFont(DialogFont(9));

    // Qt's own folder, or the copy the Windows build carries inside the program.
    auto *qtTranslator = new QTranslator(&application);
    const QLocale japanese(QLocale::Japanese);
    for (const QString &folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                  QStringLiteral(":/translations")}) {
        // Folders are tried in order and the first that loads wins; when none loads, no translator
        // is installed, and the parented translator is freed with the application.
        if (qtTranslator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QApplication::installTranslator(qtTranslator);
            break;
        }
    }
}
