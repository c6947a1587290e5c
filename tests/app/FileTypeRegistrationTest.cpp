/*
 * Checks that registering the record file type writes a MIME package, a desktop entry, icons and a
 * default association under a temporary home, and that a repeat run rewrites nothing. Each test
 * calls RegisterRecordFileType through the fixture's Register, with the data, config and share
 * folders all inside one QTemporaryDir, then reads the results back by relative path. Snapshot
 * gathers the bytes of every expected file, so two runs can be compared whole. Further tests cover
 * a program whose path changed, an existing default left alone, removal of the user's entries once
 * the share folder holds an installed entry, and the entry's validity.
 */
#include "FileTypeRegistration.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

class FileTypeRegistration : public testing::Test {
protected:
    // The data folder receives the package, entry and icons, the config folder receives
    // mimeapps.list, and the share folder is the one system data folder searched for an installed
    // entry.
    void Register(const QString &program = "/opt/korlavo/bin/korlavo")
    {
        RegisterRecordFileType(program, home.filePath("data"), home.filePath("config"),
                               {home.filePath("share")});
    }

    QByteArray Read(const QString &relative) const
    {
        QFile file(home.filePath(relative));
        // A file that cannot be opened, for example one never written, reads as empty bytes, and
        // the tests rely on that to check whether it exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every file written, with its bytes.
    std::map<QString, QByteArray> Snapshot() const
    {
        std::map<QString, QByteArray> files;
        QDir root(home.path());
        // The six files a full registration writes. A missing one still gets a key here and shows
        // up as an empty value.
        for (const QString &relative :
             {QString("data/mime/packages/korlavo.xml"),
              QString("data/applications/korlavo.desktop"),
              QString("data/icons/hicolor/32x32/mimetypes/application-x-korlavo.xpm"),
              QString("data/icons/hicolor/16x16/mimetypes/application-x-korlavo.xpm"),
              QString("data/icons/hicolor/32x32/apps/korlavo.xpm"),
              QString("config/mimeapps.list")})
            files[relative] = Read(relative);
        return files;
    }

    // Every folder passed to the registration lies inside this directory, which each test creates
    // fresh.
    QTemporaryDir home;
};

TEST_F(FileTypeRegistration, FirstStartWritesEveryEntryAndASecondTheSameBytes)
{
    Register();
    const QByteArray mime = Read("data/mime/packages/korlavo.xml");
    EXPECT_TRUE(mime.contains("<mime-type type=\"application/x-korlavo\">"));
    EXPECT_TRUE(mime.contains("<comment>Korlavo.Document</comment>"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.krlv\"/>"));

    const QByteArray desktop = Read("data/applications/korlavo.desktop");
    // One Exec line per action, each with the program path quoted: plain, /p and /pt.
    EXPECT_TRUE(desktop.contains("\nExec=\"/opt/korlavo/bin/korlavo\" %f\n"));
    EXPECT_TRUE(desktop.contains("\nExec=\"/opt/korlavo/bin/korlavo\" /p %f\n"));
    EXPECT_TRUE(desktop.contains("\nExec=\"/opt/korlavo/bin/korlavo\" /pt %f\n"));
    EXPECT_TRUE(desktop.contains("\nMimeType=application/x-korlavo;\n"));
    EXPECT_TRUE(Read("config/mimeapps.list").contains("application/x-korlavo=korlavo.desktop;"));

    // Every file must have content before the second run, otherwise two identical empty snapshots
    // would pass.
    const auto first = Snapshot();
    for (const auto &[name, bytes] : first)
        EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
    Register();
    // Map equality compares every path with its bytes, so any rewrite by the second start fails
    // the test.
    EXPECT_EQ(Snapshot(), first);
}

TEST_F(FileTypeRegistration, MovedProgramRewritesItsPath)
{
    Register();
    Register("/home/u/apps/korlavo");
    EXPECT_TRUE(
        Read("data/applications/korlavo.desktop").contains("Exec=\"/home/u/apps/korlavo\" %f"));
    // No trace of the old path may remain, so the entry must be replaced rather than added to.
    EXPECT_FALSE(Read("data/applications/korlavo.desktop").contains("/opt/korlavo"));
}

TEST_F(FileTypeRegistration, ForeignDefaultAssociationStays)
{
    QDir().mkpath(home.filePath("config"));
    // Another application already owns the default for the record type. The list must stay byte
    // for byte, yet the MIME package is still written.
    const QByteArray foreign = "[Added Associations]\ntext/plain=editor.desktop;\n"
                               "[Default Applications]\napplication/x-korlavo=other.desktop;\n";
    QFile list(home.filePath("config/mimeapps.list"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(foreign);
    list.close();
    Register();
    EXPECT_EQ(Read("config/mimeapps.list"), foreign);
    EXPECT_FALSE(Read("data/mime/packages/korlavo.xml").isEmpty());
}

// Installed with its entries in a system data folder, the program leaves the association to
// them: what earlier starts wrote for the user goes, what others wrote stays.
TEST_F(FileTypeRegistration, InstalledProgramRemovesOnlyWhatEarlierStartsWroteForTheUser)
{
    // A first start from a build folder writes the user-level entries and the association.
    Register("/home/u/build/korlavo");
    QDir().mkpath(home.filePath("share/applications"));
    QFile installed(home.filePath("share/applications/korlavo.desktop"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.close();
    // A desktop entry of another application in the same folder must survive the removal.
    QFile other(home.filePath("data/applications/editor.desktop"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    QFile list(home.filePath("config/mimeapps.list"));
    // Appended after what the earlier start wrote, so the list now mixes the program's line with a
    // foreign one.
    ASSERT_TRUE(list.open(QIODevice::Append));
    list.write("text/plain=editor.desktop;\n");
    list.close();

    // With an entry now present under the share folder, this start removes the user copies the
    // earlier start made.
    Register(home.filePath("bin/korlavo"));
    for (const auto &[name, bytes] : Snapshot()) {
        if (name != "config/mimeapps.list") {
            EXPECT_FALSE(QFile::exists(home.filePath(name))) << name.toStdString();
        }
    }
    // The program's association line is gone, while the foreign line remains under its Default
    // Applications header.
    EXPECT_EQ(Read("config/mimeapps.list"), "[Default Applications]\ntext/plain=editor.desktop;\n");
    EXPECT_TRUE(other.exists());

    // A program run from elsewhere registers for the user again.
    Register("/home/u/build/korlavo");
    EXPECT_TRUE(Read("data/applications/korlavo.desktop").contains("/home/u/build/korlavo"));
}

TEST_F(FileTypeRegistration, DesktopEntryIsValid)
{
    // Needs desktop-file-validate on PATH. Without it the test fails rather than skipping.
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    ASSERT_FALSE(validate.isEmpty()) << "setup.sh installs desktop-file-utils";
    Register();
    QProcess process;
    process.start(validate, {home.filePath("data/applications/korlavo.desktop")});
    // Waits up to 20 seconds. On failure the validator's output is printed with the exit code.
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
}

} // namespace
