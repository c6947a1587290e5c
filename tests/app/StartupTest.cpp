/*
 * Drives CKorlavoApp in this process through InitInstance, Run and ExitInstance, checking for each
 * kind of command line what window it shows, what it returns, what messages it gives and what it
 * leaves in the settings. Messages go to ScriptedPrompts, which records each box's text and
 * buttons instead of showing it. The fixture empties the settings store, and Store, Stored and
 * StoredKeys reach that same store through OpenAppSettings, so tests plant keys before
 * InitInstance and read what ExitInstance wrote back.
 */
#include "CKorlavoApp.h"
#include "CKorlavoDoc.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "OpenRequestServer.h"
#include "QtPrinters.h"
#include "RecordFileWriter.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class Startup : public testing::Test {
protected:
    // The body runs after app is constructed but before any test calls InitInstance, so whatever
    // the program reads comes only from keys the test stores.
    Startup() { OpenAppSettings()->clear(); }

    static void Store(const QString &key, const QVariant &value)
    {
        OpenAppSettings()->setValue(key, value);
    }

    static QStringList StoredKeys() { return OpenAppSettings()->allKeys(); }

    static QString Stored(const QString &key) { return OpenAppSettings()->value(key).toString(); }

    static bool SettingsFileExists() { return QFile::exists(OpenAppSettings()->fileName()); }

    ScriptedPrompts prompts;
    CKorlavoApp app{prompts};
};

TEST_F(Startup, WithoutArgumentsShowsTheUntitledDefaultDocument)
{
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_EQ(app.MainFrame()->windowTitle(), "Korlavo - 無題");
    EXPECT_EQ(app.Document()->Records().m_count, 1);
    EXPECT_EQ(app.Document()->Records().m_name[0], "--------");
    EXPECT_FALSE(app.Document()->IsModified());
    EXPECT_TRUE(prompts.shown.empty());
    app.ExitInstance();
}

TEST_F(Startup, DdeStartsHiddenUntilTheFirstOpenRequest)
{
    ASSERT_TRUE(app.InitInstance({"/dde"}));
    EXPECT_EQ(app.CmdInfo().shellCommand, CommandLineInfo::ShellCommand::Dde);
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_FALSE(app.MainFrame()->isVisible());
    // Opening a missing file fails, yet this first request still shows the hidden window and turns
    // on dropping.
    EXPECT_FALSE(app.OnOpenRequest("/nonexistent/a.krlv"));
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_TRUE(app.MainFrame()->acceptDrops());
    app.MainFrame()->hide();
}

// No scheduler answers at the tests' CUPS_SERVER: there is no printer at all, and nothing waits
// for one.
TEST_F(Startup, PrintSwitchesWithoutThePrinterSayWhyAndEndInFailure)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("stock.krlv");
    QFile record(file);
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    // An empty ReelRecordTable written out lets the file open, so the failure expected is the
    // printer's.
    const auto bytes = WriteRecordFile(ReelRecordTable{});
    record.write(reinterpret_cast<const char *>(bytes.data()),
                 static_cast<qsizetype>(bytes.size()));
    record.close();

    EXPECT_FALSE(app.InitInstance({"/p", file}));
    app.ExitInstance();
    // A second app shares prompts, so Texts() holds both apps' messages in order: no printer at
    // all for /p, then the named printer shelf-3 not found for /pt.
    CKorlavoApp printTo(prompts);
    EXPECT_FALSE(printTo.InitInstance({"/pt", file, "shelf-3", "driver", "port"}));
    printTo.ExitInstance();
    EXPECT_EQ(prompts.Texts(), QStringList({"印刷に使えるプリンターがありません。",
                                            "プリンター shelf-3 が見つかりませんでした。"}));
    EXPECT_EQ(app.Run({"/p", file}), 1);
}

// Without the socket no request could ever show the window.
TEST_F(Startup, DdeThatCannotOwnTheSocketShowsItsWindowAtOnce)
{
    // Another server already listens on the socket path, so this /dde start cannot own it.
    OpenRequestServer running([](const QString &) { return true; });
    ASSERT_TRUE(running.Listen(OpenRequestSocketPath()));
    ASSERT_TRUE(app.InitInstance({"/dde"}));
    EXPECT_TRUE(app.MainFrame()->isVisible());
    app.MainFrame()->hide();
}

TEST_F(Startup, RecentFilesAreReadCompactedAndRewrittenWholeAtExit)
{
    Store("Recent File List/File1", "/r/a.krlv");
    Store("Recent File List/File3", "/r/c.krlv");
    Store("Recent File List/File4", "/r/d.krlv");
    Store("Recent File List/File9", "/r/stale.krlv");
    // File1, 3, 4 and 9 are stored; only the first three are loaded, packed into slots 0 to 2, and
    // slot 3 stays empty.
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_TRUE(app.RecentFiles().has_value());
    const auto &entries = app.RecentFiles()->Entries();
    EXPECT_EQ(entries[0], "/r/a.krlv");
    EXPECT_EQ(entries[1], "/r/c.krlv");
    EXPECT_EQ(entries[2], "/r/d.krlv");
    EXPECT_EQ(entries[3], "");

    // The File menu's "&2" item names the second stored path and opens that file.
    QAction *second = nullptr;
    // Finds the File menu item by its "&2 " prefix, which names the second entry, /r/c.krlv.
    for (QAction *action : app.MainFrame()->findChildren<QAction *>()) {
        if (action->text().startsWith("&2 "))
            second = action;
    }
    ASSERT_NE(second, nullptr);
    // That file does not exist, so opening it gives the not-found message and takes it off the
    // list, as the keys after exit show: /r/d.krlv moves up to File2, and no File3 or File9 is
    // written.
    second->trigger();
    EXPECT_EQ(prompts.Texts(), QStringList{"/r/c.krlv が見つかりませんでした。"});
    app.MainFrame()->hide();

    app.ExitInstance();
    EXPECT_EQ(Stored("Recent File List/File1"), "/r/a.krlv");
    EXPECT_EQ(Stored("Recent File List/File2"), "/r/d.krlv");
    EXPECT_FALSE(StoredKeys().contains("Recent File List/File3"));
    EXPECT_FALSE(StoredKeys().contains("Recent File List/File9"));
}

TEST_F(Startup, PolicyValueMeansNoRecentFileListAtAll)
{
    // With the policy value 1 there is no list object, and exit neither rewrites nor removes the
    // stored File2.
    Store("Policies/NoRecentDocsHistory", 1);
    Store("Recent File List/File2", "/r/b.krlv");
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_FALSE(app.RecentFiles().has_value());
    app.ExitInstance();
    EXPECT_EQ(Stored("Recent File List/File2"), "/r/b.krlv");
    EXPECT_FALSE(StoredKeys().contains("Recent File List/File1"));
}

TEST_F(Startup, PreviewPagesIsWrittenOnlyWhenNotZero)
{
    ASSERT_TRUE(app.InitInstance({}));
    app.ExitInstance();
    EXPECT_FALSE(StoredKeys().contains("Settings/PreviewPages"));

    // The store says 3 at start and 0 before exit; ExitInstance writes back the 3 the app loaded,
    // while the first run, having found no value, wrote no key.
    Store("Settings/PreviewPages", 3);
    CKorlavoApp second(prompts);
    ASSERT_TRUE(second.InitInstance({}));
    Store("Settings/PreviewPages", 0);
    second.ExitInstance();
    EXPECT_EQ(Stored("Settings/PreviewPages"), "3");
}

TEST_F(Startup, UnregisterInLowerCaseDeletesTheSettingsAndSaysSo)
{
    Store("Recent File List/File1", "/r/a.krlv");
    // Lower-case /unregister is recognised: InitInstance returns false without making a frame, the
    // settings file is deleted, and one Ok box says so.
    EXPECT_FALSE(app.InitInstance({"/unregister"}));
    EXPECT_EQ(app.MainFrame(), nullptr);
    app.ExitInstance();
    EXPECT_FALSE(SettingsFileExists());
    EXPECT_TRUE(StoredKeys().isEmpty());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text,
              "システム レジストリ エントリは削除されています。また、INI ファイルがある場合は、"
              "INI ファイルも削除されました。");
    EXPECT_EQ(prompts.shown[0].buttons, Prompts::Buttons::Ok);
}

TEST_F(Startup, UnregisterWhenEmbeddedShowsNothing)
{
    Store("Recent File List/File1", "/r/a.krlv");
    // A dash prefix, mixed case and /Embedding together still unregister, but without any message.
    EXPECT_FALSE(app.InitInstance({"-Unregister", "/Embedding"}));
    app.ExitInstance();
    EXPECT_FALSE(SettingsFileExists());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(Startup, RegisterEndsWithoutSavingSettings)
{
    Store("Recent File List/File2", "/r/b.krlv");
    // With /Register, InitInstance returns false and exit writes nothing: File2 keeps its value
    // and no File1 appears.
    EXPECT_FALSE(app.InitInstance({"/Register"}));
    app.ExitInstance();
    EXPECT_EQ(Stored("Recent File List/File2"), "/r/b.krlv");
    EXPECT_FALSE(StoredKeys().contains("Recent File List/File1"));
    EXPECT_TRUE(prompts.shown.empty());
}

// Adds a temporary folder; MakeRecordFile writes a record file there whose first name is "from the
// file" and returns its full path.
class StartupWithAFile : public Startup {
protected:
    QString MakeRecordFile(const QString &name) const
    {
        ReelRecordTable table;
        table.m_name[0] = "from the file";
        const auto bytes = WriteRecordFile(table);
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(bytes.data()),
                   static_cast<qsizetype>(bytes.size()));
        return file.fileName();
    }

    QTemporaryDir folder;
};

TEST_F(StartupWithAFile, FileArgumentIsOpenedAndShown)
{
    const QString file = MakeRecordFile("reels.krlv");
    ASSERT_TRUE(app.InitInstance({file}));
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_EQ(app.MainFrame()->windowTitle(), "Korlavo - reels.krlv");
    EXPECT_EQ(app.Document()->Records().m_name[0], "from the file");
    EXPECT_TRUE(prompts.shown.empty());
    app.MainFrame()->hide();
    app.ExitInstance();
    // The title shows only the file name, but the recent list stores the full path.
    EXPECT_EQ(Stored("Recent File List/File1"), file);
}

TEST_F(StartupWithAFile, MissingFileIsReportedAndEndsTheProgramWithExitCodeOne)
{
    const QString missing = folder.filePath("missing.krlv");
    // A missing file given as the argument makes Run return 1 with its not-found message and
    // leaves no frame.
    EXPECT_EQ(app.Run({missing}), 1);
    EXPECT_EQ(app.MainFrame(), nullptr);
    EXPECT_EQ(prompts.Texts(), QStringList{missing + " が見つかりませんでした。"});
}

// The file opens without a window and goes to the recent list before the printer is sought.
TEST_F(StartupWithAFile, PrintOpensWithoutAWindowAndEnds)
{
    const QString file = MakeRecordFile("printed.krlv");
    // The file reaches the recent list even though the printer is then not found and Run returns
    // 1.
    EXPECT_EQ(app.Run({"/pt", file, "printer", "driver", "port"}), 1);
    EXPECT_EQ(prompts.Texts(), QStringList{"プリンター printer が見つかりませんでした。"});
    EXPECT_EQ(Stored("Recent File List/File1"), file);
    prompts.shown.clear();

    CKorlavoApp failing(prompts);
    EXPECT_EQ(failing.Run({"-p", folder.filePath("missing.krlv")}), 1);
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST_F(Startup, AboutCommandRunsTheAboutBoxModally)
{
    ASSERT_TRUE(app.InitInstance({}));
    QString seen;
    // The zero-delay timer fires once events run, which while the about box is open means inside
    // its modal loop; it notes the title and closes the box so that trigger can return.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        seen = modal->windowTitle();
        modal->close();
    });
    app.MainFrame()->CommandAction(ID_APP_ABOUT)->trigger();
    EXPECT_EQ(seen, "バージョン情報 Korlavo");
}

} // namespace
