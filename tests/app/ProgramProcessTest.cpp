// The program started as a process, where no message box is involved.

#include "QtPrinters.h"
#include "RecordFileWriter.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary configHome; Run points the program's XDG folders there, so the
// settings, desktop entries and mimeapps.list that the process writes go away with the fixture.
class ProgramProcess : public testing::Test {
protected:
    ProgramProcess()
    {
        settingsFolder = configHome.filePath("Korlavo by BELNORA");
        // The settings file that the tests read and plant; StoreRecentFile writes it with
        // QSettings in INI format before the program runs.
        settingsFile = settingsFolder + "/Korlavo.conf";
    }

    // Starts program with the system environment plus XDG config, data and runtime folders under
    // configHome and the offscreen platform, waits up to 20 seconds and returns its exit code.
    // When systemData is given, it goes ahead of /usr/share in XDG_DATA_DIRS, so the program sees
    // that prefix as a system data folder.
    int Run(const QStringList &arguments, const QString &systemData = QString(),
            const QString &program = KORLAVO_PATH)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", configHome.path());
        environment.insert("XDG_DATA_HOME", configHome.filePath("data"));
        environment.insert("XDG_RUNTIME_DIR", configHome.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        if (!systemData.isEmpty())
            environment.insert("XDG_DATA_DIRS", systemData + ":/usr/share");
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        // A timeout only records a failure; the exit code is still returned.
        EXPECT_TRUE(process.waitForFinished(20000));
        return process.exitCode();
    }

    void StoreRecentFile(const QString &key, const QString &path)
    {
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue("Recent File List/" + key, path);
    }

    QTemporaryDir configHome;
    QString settingsFolder;
    QString settingsFile;
};

// Compares raw bytes, so any rewrite of the file fails the test, even one that keeps the same
// keys.
TEST_F(ProgramProcess, RegisterEndsAtOnceAndLeavesTheSettingsAsTheyWere)
{
    StoreRecentFile("File3", "/r/c.krlv");
    const QByteArray before = [&] {
        QFile file(settingsFile);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    EXPECT_EQ(Run({"/Register"}), 0);
    QFile file(settingsFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// Qt's own options would load another platform, another display or mirror the window.
TEST_F(ProgramProcess, QtOptionsOnTheCommandLineAreTheProgramsOwnIgnoredSwitches)
{
    EXPECT_EQ(Run({"-platform", "-display", "-reverse", "/Register"}), 0);
    // Here -platform has a value after it, and /Register still ends with 0.
    EXPECT_EQ(Run({"-platform", "none", "/Register"}), 0);
}

TEST_F(ProgramProcess, PrintWithoutAFileEndsQuietly)
{
    EXPECT_EQ(Run({"/p"}), 0);
    EXPECT_EQ(Run({"-pt"}), 0);
}

// Installed into a prefix the desktop searches, the program takes back the association that a
// start from the build tree made for the user, so removing the installation leaves none.
TEST_F(ProgramProcess, InstalledProgramLeavesTheAssociationToItsSystemEntries)
{
    QTemporaryDir prefix;
    QProcess install;
    // Installs the build into a temporary prefix so that its share folder can serve as system
    // data; if the install fails, its stderr is shown.
    install.start(CMAKE_COMMAND, {"--install", KORLAVO_BINARY_DIR, "--prefix", prefix.path()});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    const QString systemData = prefix.filePath("share");
    const QString userEntry = configHome.filePath("data/applications/korlavo.desktop");
    const auto defaultLine = [this] {
        QFile list(configHome.filePath("mimeapps.list"));
        return list.open(QIODevice::ReadOnly) &&
               list.readAll().contains("application/x-korlavo=korlavo.desktop;");
    };

    // Started from the build tree with that prefix searchable, the program writes its user desktop
    // entry and the default line in mimeapps.list.
    EXPECT_EQ(Run({"/Register"}, systemData), 0);
    EXPECT_TRUE(QFile::exists(userEntry));
    EXPECT_TRUE(defaultLine());

    // Started from the installed binary, it removes the user entry, the user MIME package and the
    // default line, while the prefix's desktop entry stays.
    EXPECT_EQ(Run({"/Register"}, systemData, prefix.filePath("bin/korlavo")), 0);
    EXPECT_FALSE(QFile::exists(userEntry));
    EXPECT_FALSE(QFile::exists(configHome.filePath("data/mime/packages/korlavo.xml")));
    EXPECT_FALSE(defaultLine());
    EXPECT_TRUE(QFile::exists(systemData + "/applications/korlavo.desktop"));
}

TEST_F(ProgramProcess, UnregisterEmbeddedDeletesTheSettingsAndTheirFolder)
{
    StoreRecentFile("File1", "/r/a.krlv");
    ASSERT_TRUE(QFile::exists(settingsFile));
    // With -unregserver and -embedding, both the settings file and its folder are gone afterwards.
    EXPECT_EQ(Run({"-unregserver", "-embedding"}), 0);
    EXPECT_FALSE(QFile::exists(settingsFile));
    EXPECT_FALSE(QFile::exists(settingsFolder));
}

} // namespace
