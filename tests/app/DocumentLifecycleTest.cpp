/*
 * Drives the main window through the Lifecycle fixture. Each test triggers menu commands, clicks
 * controls or calls the application object, while prompts plays back queued answers and file names
 * in order and records every message box and file dialog it was asked for. Assertions then read
 * the window caption, the list entries, the recent-file list and the document's path, modified
 * flag and records. Record files are written into the fixture's folder with MakeRecordFile or
 * MakeFile.
 */
#include "LifecycleFixture.h"
#include "PictureFrame.h"

#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString kAskToSaveUntitled = "無題 への変更を保存しますか?";

// Besides the result, checks that the open dialog is set up for record files, and that the wait
// cursor was shown and ended back at depth zero.
TEST_F(Lifecycle, OpenReadsTheFileAndNamesTheDocumentAfterIt)
{
    const QString file = MakeRecordFile("reels.krlv", {"first", "second"});
    prompts.fileNames = {file};
    Trigger(ID_FILE_OPEN);

    ASSERT_EQ(prompts.dialogs.size(), 1u);
    const auto &dialog = prompts.dialogs[0];
    EXPECT_FALSE(dialog.save);
    EXPECT_EQ(dialog.dialog.title, "開く");
    EXPECT_EQ(dialog.dialog.filters,
              QStringList({"Korlavo Files (*.krlv)", "すべてのファイル (*)"}));
    EXPECT_EQ(dialog.dialog.defaultSuffix, "krlv");

    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(Caption(), "Korlavo - reels.krlv");
    EXPECT_EQ(doc().PathName(), file);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(ListEntries(), QStringList({" 1: first", " 2: second"}));
    EXPECT_EQ(RecentEntries(), QStringList{file});
    EXPECT_GT(prompts.waitCursorShown, 0);
    EXPECT_EQ(prompts.waitCursorDepth, 0);
}

TEST_F(Lifecycle, OpenOfAnyExtensionReadsARecordFileAndCancelChangesNothing)
{
    const QString file = MakeRecordFile("reels.dat", {"other extension"});
    // The first dialog is cancelled, which must leave the untitled document alone. The second
    // returns a file whose extension is not krlv, and it is still read.
    prompts.fileNames = {std::nullopt, file};
    Trigger(ID_FILE_OPEN);
    EXPECT_EQ(Caption(), "Korlavo - 無題");
    Trigger(ID_FILE_OPEN);
    EXPECT_EQ(ListEntries(), QStringList{" 1: other extension"});
    EXPECT_EQ(Caption(), "Korlavo - reels.dat");
}

TEST_F(Lifecycle, NewAfterEditsAnsweringNoKeepsTheRecordsAndSaveProposesUntitled)
{
    const QString file = MakeRecordFile("reels.krlv", {"a"});
    ASSERT_TRUE(app.OpenRecordFile(file));
    EditRecord("edited");
    prompts.answers = {Prompts::Answer::No};
    // Answering No discards nothing here: New keeps the edited records but drops the path and the
    // modified flag, so the next Save must ask for a name.
    Trigger(ID_FILE_NEW);

    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "reels.krlv への変更を保存しますか?");
    EXPECT_EQ(prompts.shown[0].buttons, Prompts::Buttons::YesNoCancel);
    EXPECT_EQ(Caption(), "Korlavo - 無題");
    EXPECT_FALSE(doc().IsModified());
    EXPECT_TRUE(doc().PathName().isEmpty());
    EXPECT_EQ(ListEntries(), QStringList{" 1: edited"});

    Trigger(ID_FILE_SAVE);
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_TRUE(prompts.dialogs[0].save);
    EXPECT_EQ(prompts.dialogs[0].dialog.title, "名前を付けて保存");
    EXPECT_EQ(prompts.dialogs[0].dialog.proposedName, "無題.krlv");
    EXPECT_EQ(prompts.dialogs[0].dialog.defaultSuffix, "krlv");
}

// Cancelling the save question aborts New, so the records and the modified flag survive.
TEST_F(Lifecycle, CancelOfTheSaveQuestionKeepsEverything)
{
    EditRecord("edited");
    prompts.answers = {Prompts::Answer::Cancel};
    Trigger(ID_FILE_NEW);
    EXPECT_EQ(prompts.Texts(), QStringList{kAskToSaveUntitled});
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(ListEntries(), QStringList{" 1: edited"});
}

TEST_F(Lifecycle, SaveAsWritesTheFileNamesTheDocumentAndHeadsTheRecentList)
{
    EditRecord("saved");
    const QString target = Path("new.krlv");
    prompts.fileNames = {target};
    Trigger(ID_FILE_SAVE_AS);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(Caption(), "Korlavo - new.krlv");
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(RecentEntries(), QStringList{target});

    // The saved file must equal, byte for byte, what WriteRecordFile makes of a table holding just
    // the edited record with these six measurements.
    ReelRecordTable expected;
    expected.m_name[0] = "saved";
    expected.m_param[0] = {53.9, 149.8, 1.31, 4.0, 48.0, 0.9};
    const auto bytes = WriteRecordFile(expected);
    EXPECT_EQ(ReadAll(target), QByteArray(reinterpret_cast<const char *>(bytes.data()),
                                          static_cast<qsizetype>(bytes.size())));

    // Save then writes over the same file without a dialog.
    EditRecord("again");
    Trigger(ID_FILE_SAVE);
    EXPECT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_TRUE(ReadAll(target).contains("again"));
}

TEST_F(Lifecycle, FileThatCannotBeOpenedChangesNothingAfterTheQuestion)
{
    EditRecord("edited");
    // The save question comes before the file is looked for. Answering No and then failing to find
    // the file leaves the edited untitled document untouched.
    prompts.answers = {Prompts::Answer::No};
    const QString missing = Path("missing.krlv");
    EXPECT_FALSE(app.OpenRecordFile(missing));
    EXPECT_EQ(prompts.Texts(),
              QStringList({kAskToSaveUntitled, missing + " が見つかりませんでした。"}));
    EXPECT_EQ(prompts.shown[1].buttons, Prompts::Buttons::Ok);
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(Caption(), "Korlavo - 無題");
    EXPECT_EQ(ListEntries(), QStringList{" 1: edited"});
}

// Nothing is read from a device, a pipe, a folder or a huge file; the document stays as it was.
TEST_F(Lifecycle, WhatIsNoRecordFileIsRefusedAtOnce)
{
    const QString fifo = Path("fifo.krlv");
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    QFile large(Path("large.krlv"));
    // qint64{65} << 20 is 65 MiB, 68157440 bytes, a size the open refuses.
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(qint64{65} << 20));
    for (const QString &path : {QString("/dev/zero"), fifo, folder.path(), large.fileName()}) {
        // Cleared each round, so every path must produce exactly the one failure message. The
        // document is unmodified, so no save question comes first.
        prompts.shown.clear();
        EXPECT_FALSE(app.OpenRecordFile(path));
        EXPECT_EQ(prompts.Texts(), QStringList{"ドキュメントを開くことに失敗しました。"})
            << path.toStdString();
        EXPECT_EQ(Caption(), "Korlavo - 無題");
        EXPECT_EQ(doc().Records().m_count, 1);
    }
}

// A file that ends part way changes nothing: a later save must not write a mixture of the two.
TEST_F(Lifecycle, FailedReadLeavesTheDocumentExactlyAsItWas)
{
    const QString good = MakeRecordFile("good.krlv", {"g1", "g2", "g3"});
    ASSERT_TRUE(app.OpenRecordFile(good));
    EditRecord("edited");
    const ReelRecordTable before = doc().Records();
    // Five records announced; the file ends inside the second.
    const QString cut = MakeFile(
        "cut.krlv",
        ReadAll(MakeRecordFile("five.krlv", {"c1", "c2", "c3", "c4", "c5"})).left(4 + 75 + 10));
    // The spy must stay at zero: a failed read may not announce a change to the views.
    QSignalSpy changes(&doc(), &CKorlavoDoc::RecordsChanged);
    prompts.answers = {Prompts::Answer::No};
    EXPECT_FALSE(app.OpenRecordFile(cut));
    EXPECT_EQ(prompts.Texts().last(), "予期しないファイル形式です。");
    EXPECT_EQ(Caption(), "Korlavo - good.krlv");
    EXPECT_EQ(doc().PathName(), good);
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(doc().Records().m_count, 3);
    // Every slot, not only the counted ones, must equal the copy taken before.
    for (int i = 0; i < MAX_RECORDS; ++i) {
        EXPECT_EQ(doc().Records().m_name[i], before.m_name[i]) << i;
        EXPECT_EQ(doc().Records().m_param[i], before.m_param[i]) << i;
    }
    EXPECT_EQ(ListEntries(), QStringList({" 1: edited", " 2: g2", " 3: g3"}));
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(Lifecycle, AnOpenNotifiesTheRecordsChangeOnce)
{
    const QString file = MakeRecordFile("reels.krlv", {"r1", "r2"});
    // One RecordsChanged per completed open and one per New.
    QSignalSpy changes(&doc(), &CKorlavoDoc::RecordsChanged);
    ASSERT_TRUE(app.OpenRecordFile(file));
    EXPECT_EQ(changes.count(), 1);
    Trigger(ID_FILE_NEW);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(Lifecycle, QuotesAroundAPathGoButAQuoteInsideAFileNameStays)
{
    const QString quoted = MakeRecordFile("say \"reel\".krlv", {"quoted"});
    // Quote characters inside the file name belong to the name and are kept.
    EXPECT_TRUE(app.OpenRecordFile(quoted));
    EXPECT_EQ(Caption(), "Korlavo - say \"reel\".krlv");
    const QString plain = MakeRecordFile("plain.krlv", {"plain"});
    EXPECT_TRUE(app.OpenRecordFile("\"" + plain + "\""));
    EXPECT_EQ(doc().PathName(), plain);
}

TEST_F(Lifecycle, OpenFileOpenedAgainThroughAnotherPathIsNeitherReadNorAskedAbout)
{
    const QString file = MakeRecordFile("reels.krlv", {"on disk"});
    ASSERT_TRUE(app.OpenRecordFile(file));
    EditRecord("unsaved");
    QFile::link(file, Path("link.krlv"));
    // The same file named four ways (plain, quoted, with dot segments and through a symbolic link)
    // counts as already open. Each returns success with no question and no reread, so the unsaved
    // edit survives.
    for (const QString &again :
         {file, "\"" + file + "\"", folder.path() + "/./sub/../reels.krlv", Path("link.krlv")}) {
        EXPECT_TRUE(app.OpenRecordFile(again)) << again.toStdString();
    }
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(ListEntries(), QStringList{" 1: unsaved"});

    // Letter case makes another file on Linux.
    EXPECT_FALSE(app.OpenRecordFile(Path("REELS.krlv")));
}

TEST_F(Lifecycle, ZeroByteFileOpensWithoutReadingAndSaveFillsIt)
{
    EditRecord("kept");
    prompts.answers = {Prompts::Answer::No};
    const QString empty = MakeFile("empty.krlv", {});
    // An empty file opens without being read, so the edited records stay and become this file's
    // contents, unmodified.
    EXPECT_TRUE(app.OpenRecordFile(empty));
    EXPECT_EQ(prompts.Texts(), QStringList{kAskToSaveUntitled});
    EXPECT_EQ(Caption(), "Korlavo - empty.krlv");
    EXPECT_EQ(ListEntries(), QStringList{" 1: kept"});
    EXPECT_FALSE(doc().IsModified());

    Trigger(ID_FILE_SAVE);
    EXPECT_TRUE(prompts.dialogs.empty());
    EXPECT_EQ(ReadAll(empty).size(), 79 - 4); // "kept" in place of "--------"
    EXPECT_TRUE(ReadAll(empty).contains("kept"));
}

TEST_F(Lifecycle, SaveOfAFileMadeReadOnlyProposesItsPathAndDoesNotReplaceIt)
{
    const QString file = MakeRecordFile("reels.krlv", {"a"});
    ASSERT_TRUE(app.OpenRecordFile(file));
    const QByteArray before = ReadAll(file);
    // Read permission only, so writing over the file must fail.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EditRecord("changed");

    // std::nullopt cancels the dialog of the first Save; the path queued after it serves the
    // second Save.
    prompts.fileNames = {std::nullopt, file};
    Trigger(ID_FILE_SAVE);
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_EQ(prompts.dialogs[0].dialog.proposedName, file);
    EXPECT_TRUE(doc().IsModified());

    Trigger(ID_FILE_SAVE);
    // The only message is access denied; the file keeps its old bytes and the document stays
    // modified under its name.
    EXPECT_EQ(prompts.Texts(), QStringList{file + " へのアクセスは拒否されました。"});
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(Caption(), "Korlavo - reels.krlv");
}

TEST_F(Lifecycle, SaveOfADeletedFileProposesItsOldPath)
{
    const QString file = MakeRecordFile("gone.krlv", {"a"});
    ASSERT_TRUE(app.OpenRecordFile(file));
    QFile::remove(file);
    Trigger(ID_FILE_SAVE);
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_EQ(prompts.dialogs[0].dialog.proposedName, file);
}

// A full disk, simulated by a file-size limit: the write stops part way.
TEST_F(Lifecycle, SaveFailingPartWayKeepsTheOldFileAndSaysTheDiskIsFull)
{
    const QString file = MakeRecordFile("reels.krlv", {"a"});
    ASSERT_TRUE(app.OpenRecordFile(file));
    const QByteArray before = ReadAll(file);
    // A 200-character name, so that the write crosses the 100-byte limit set below.
    EditRecord(QString(200, 'x'));

    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // SIGXFSZ is ignored so that exceeding the limit fails the write instead of ending the test
    // process. The limit and handler are restored right after the one Save.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{100, old.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    Trigger(ID_FILE_SAVE);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(prompts.Texts(),
              QStringList{file + " へのアクセス中にディスクがいっぱいになりました。"});
    EXPECT_EQ(ReadAll(file), before);
    // Only the original file is left, hidden files included, so no partly written file remains
    // beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"reels.krlv"});
    EXPECT_TRUE(doc().IsModified());
}

TEST_F(Lifecycle, SaveIntoAFolderWithoutWritePermissionIsAccessDenied)
{
    // root writes anywhere it has permission bits for, but not into sysfs.
    QString locked = Path("locked");
    if (::geteuid() == 0) {
        locked = "/sys";
    } else {
        // Otherwise a folder with only read and search permission for its owner.
        QDir().mkdir(locked);
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    }
    EditRecord("a");
    prompts.fileNames = {locked + "/a.krlv"};
    Trigger(ID_FILE_SAVE_AS);
    EXPECT_EQ(prompts.Texts(), QStringList{locked + "/a.krlv へのアクセスは拒否されました。"});
    EXPECT_EQ(Caption(), "Korlavo - 無題");
    EXPECT_TRUE(doc().IsModified());
}

TEST_F(Lifecycle, ClosingUntitledModifiedAnsweringYesThenCancellingTheDialogKeepsTheProgram)
{
    EditRecord("edited");
    prompts.answers = {Prompts::Answer::Yes};
    // Answering Yes opens the save dialog; cancelling it makes close() return false, leaving the
    // window shown and the document modified.
    EXPECT_FALSE(frame().close());
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(prompts.Texts(), QStringList{kAskToSaveUntitled});
    EXPECT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_TRUE(doc().IsModified());

    // The desktop session's end asks the same and is refused the same way.
    prompts.answers = {Prompts::Answer::Cancel};
    EXPECT_FALSE(app.QueryEndSession());
    prompts.answers = {Prompts::Answer::No};
    EXPECT_TRUE(app.QueryEndSession());

    prompts.answers = {Prompts::Answer::No};
    // Exit asks again, since the document is still modified, and No lets the window close.
    Trigger(ID_APP_EXIT);
    EXPECT_FALSE(frame().isVisible());
}

TEST_F(Lifecycle, CleanDocumentClosesWithoutAQuestion)
{
    // Clicking Add does not make the close ask about saving.
    Click(IDC_ADD);
    EXPECT_TRUE(frame().close());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(Lifecycle, ThreeDroppedFilesWithACorruptOneInTheMiddle)
{
    const QString first = MakeRecordFile("1.krlv", {"one"});
    // Seven bytes that do not form a valid record file.
    const QString corrupt = MakeFile("2.krlv", QByteArray("\x03\0\0\0\x05"
                                                          "ab",
                                                          7));
    const QString third = MakeRecordFile("3.krlv", {"three", "3b"});
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(corrupt),
                  QUrl::fromLocalFile(third), QUrl("https://example.invalid/x.krlv")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    // The drop opens the local files in turn. The corrupt one reports one format error and stays
    // off the recent list, and the third, opened last, becomes the document.
    QApplication::sendEvent(&frame(), &drop);

    EXPECT_EQ(prompts.Texts(), QStringList{"予期しないファイル形式です。"});
    EXPECT_EQ(Caption(), "Korlavo - 3.krlv");
    EXPECT_EQ(ListEntries(), QStringList({" 1: three", " 2: 3b"}));
    EXPECT_EQ(RecentEntries(), QStringList({third, first}));
}

TEST_F(Lifecycle, RecentListKeepsFourMostRecentFirstAndMovesAReopenedOneUp)
{
    QStringList files;
    for (const char *name : {"a", "b", "c", "d", "e"})
        files << MakeRecordFile(QString(name) + ".krlv", {name});
    for (const QString &file : files)
        ASSERT_TRUE(app.OpenRecordFile(file));
    // Five opens leave the four newest, newest first; the first file falls off.
    EXPECT_EQ(RecentEntries(), QStringList({files[4], files[3], files[2], files[1]}));

    // The menu's third item opens c, which moves to the top; the others keep their order.
    QMenu *fileMenu = frame().menuBar()->actions().at(0)->menu();
    QStringList items;
    for (QAction *action : fileMenu->actions()) {
        if (action->isVisible() && !action->isSeparator())
            items << action->text();
    }
    // Among visible non-separator items eight commands come first, so items 8 to 11 are the recent
    // entries.
    EXPECT_EQ(items.mid(8, 4),
              QStringList({"&1 " + RecentFileDisplayName(files[4], QDir::currentPath()),
                           "&2 " + RecentFileDisplayName(files[3], QDir::currentPath()),
                           "&3 " + RecentFileDisplayName(files[2], QDir::currentPath()),
                           "&4 " + RecentFileDisplayName(files[1], QDir::currentPath())}));
    // After New, Open, Save, Save As, a separator, Add From Photos, a separator, Print, Print
    // Preview, Print Labels, a separator, &1, &2.
    fileMenu->actions().at(13)->trigger();
    EXPECT_EQ(Caption(), "Korlavo - c.krlv");
    EXPECT_EQ(RecentEntries(), QStringList({files[2], files[4], files[3], files[1]}));
}

TEST_F(Lifecycle, RecentEntryThatFailsIsRemoved)
{
    const QString deleted = MakeRecordFile("deleted.krlv", {"d"});
    const QString truncated = MakeRecordFile("truncated.krlv", {"t1", "t2"});
    const QString kept = MakeRecordFile("kept.krlv", {"k"});
    for (const QString &file : {deleted, truncated, kept})
        ASSERT_TRUE(app.OpenRecordFile(file));
    QFile::remove(deleted);
    // Only the first 90 bytes of the two-record file remain, so reading it fails.
    MakeFile("truncated.krlv", ReadAll(truncated).left(90));

    // Indexes count from zero, newest first: the list is kept, truncated, deleted, so 2 picks the
    // deleted file.
    app.OnOpenRecentFile(2);
    EXPECT_EQ(prompts.Texts(), QStringList{deleted + " が見つかりませんでした。"});
    // A failed recent entry is dropped from the list, while the open document stays as it was.
    EXPECT_EQ(RecentEntries(), QStringList({kept, truncated}));
    EXPECT_EQ(Caption(), "Korlavo - kept.krlv");

    // Now index 1 is the truncated file; its format error removes it too, and the document still
    // holds kept.krlv's single record, unmodified.
    app.OnOpenRecentFile(1);
    EXPECT_EQ(prompts.Texts().last(), "予期しないファイル形式です。");
    EXPECT_EQ(RecentEntries(), QStringList{kept});
    EXPECT_EQ(Caption(), "Korlavo - kept.krlv");
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(doc().Records().m_count, 1);
    EXPECT_EQ(doc().Records().m_name[0], "k");
}

TEST_F(Lifecycle, MenuShowsThePlaceholderUntilAFileIsListedAndDoublesAmpersands)
{
    QMenu *fileMenu = frame().menuBar()->actions().at(0)->menu();
    // The first recent slot shows a disabled placeholder while the list is empty.
    QAction *placeholder = frame().CommandAction(ID_FILE_MRU_FILE1);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(placeholder->isEnabled());
    const QString file = MakeRecordFile("R&D.krlv", {"x"});
    ASSERT_TRUE(app.OpenRecordFile(file));
    EXPECT_FALSE(placeholder->isVisible());
    QAction *item = fileMenu->actions().at(11);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(item->text().startsWith("&1 ")) << item->text().toStdString();
    // The ampersand in the file name is doubled so the menu shows it rather than taking it as a
    // mnemonic.
    EXPECT_TRUE(item->text().endsWith("R&&D.krlv")) << item->text().toStdString();
    EXPECT_EQ(item->statusTip(), "指定のファイルを開く");
}

TEST_F(Lifecycle, PictureInTheDataFolderTravelsWithItsRecordFile)
{
    QDir(folder.path()).mkpath("first/pic");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(picture.save(Path("first/pic/reel.png")));
    ASSERT_TRUE(app.OpenRecordFile(MakeRecordFile("first/reels.krlv", {"reel"})));
    auto *dataPath = qobject_cast<QLineEdit *>(frame().View()->Control(IDC_DATA_PATH));
    EXPECT_EQ(dataPath->text(), Path("first"));

    prompts.fileNames = {Path("first/pic/reel.png")};
    Click(IDC_SELECT_IMAGE);
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_EQ(
        prompts.dialogs[0].dialog.filters,
        QStringList({"jpeg file(*.jpg)", "gif file(*.gif)",
                     "画像ファイル (*.jpg *.jpeg *.png *.gif *.bmp)", "すべてのファイル (*)"}));
    // The picture is stored relative to the data folder, with backslash separators, which lets it
    // follow the folder when it moves.
    EXPECT_EQ(doc().Records().m_image[0], "\\pic\\reel.png");
    EXPECT_TRUE(doc().IsModified());
    EXPECT_TRUE(frame().View()->PreviewTimer().isActive());
    Trigger(ID_FILE_SAVE);

    // The whole folder moves; the record file opened there finds its picture again.
    ASSERT_TRUE(QDir(folder.path()).rename("first", "moved"));
    ASSERT_TRUE(app.OpenRecordFile(Path("moved/reels.krlv")));
    EXPECT_EQ(dataPath->text(), Path("moved"));
    // Waits up to 20 seconds until no preview is pending before reading the surface.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !frame().View()->PreviewPending(); }, 20000));
    const QImage &shown =
        qobject_cast<PictureFrame *>(frame().View()->Control(IDC_PICTURE))->Surface();
    const QPoint middle = shown.rect().center();
    // The centre pixel has the fill colour, so the moved picture was found and shown.
    EXPECT_EQ(shown.pixel(middle), qRgb(10, 200, 30));
}

} // namespace
