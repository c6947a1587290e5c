#include "ApplicationSetup.h"
#include "CKorlavoApp.h"
#include "QtPrompts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Qt is given the program name alone: its own options (-platform, -display, -reverse, ...)
    // would otherwise act, and every argument belongs to the program's own command line.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    SetUpApplication(application);
    QtPrompts prompts;
    CKorlavoApp app(prompts);
    return app.Run(arguments);
}
