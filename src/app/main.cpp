#include "ApplicationSetup.h"
#include "CKorlavoApp.h"
#include "QtPrompts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    QtPrompts prompts;
    CKorlavoApp app(prompts);
    return app.Run(QApplication::arguments().mid(1));
}
