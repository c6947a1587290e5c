// main for tests of widgets: a QApplication on the offscreen platform, set up as the program
// sets itself up, in folders of the test's own, with settings kept in a temporary folder that
// no user owns.

#include "ApplicationSetup.h"
#include "PrivateEnvironment.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    const PrivateEnvironment environment;
    // A test may ask for screens of its own through the offscreen platform's options.
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("offscreen:"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    SetUpApplication(application);

    const QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());

    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
