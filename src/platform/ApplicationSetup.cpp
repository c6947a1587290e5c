#include "ApplicationSetup.h"

#include "DialogUnits.h"

#include <QApplication>
#include <QImageReader>
#include <QLibraryInfo>
#include <QTranslator>

void SetUpApplication(QApplication &application)
{
    QApplication::setStyle(QStringLiteral("Windows"));
    // A 48-megapixel photo needs 192 MiB; a picture that would need more than this fails to
    // load instead of taking the memory.
    QImageReader::setAllocationLimit(512);
    QApplication::setFont(DialogFont(9));

    auto *qtTranslator = new QTranslator(&application);
    if (qtTranslator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTranslator);
}
