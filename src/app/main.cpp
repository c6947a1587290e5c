#include "CKorlavoApp.h"
#include "DialogUnits.h"
#include "QtPrompts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setFont(DialogFont(9));

    // Qt's own buttons and dialogs in Japanese (はい / いいえ / キャンセル).
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    QtPrompts prompts;
    CKorlavoApp app(prompts);
    return app.Run(QApplication::arguments().mid(1));
}
