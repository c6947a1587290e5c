#include "ApplicationSetup.h"

#include "DialogUnits.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void SetUpApplication(QApplication &application)
{
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setFont(DialogFont(9));

    auto *qtTranslator = new QTranslator(&application);
    if (qtTranslator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTranslator);
}
