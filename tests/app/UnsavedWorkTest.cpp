/*
 * Checks when the program asks to save before work would be lost, using the Lifecycle fixture's
 * app, frame, prompts and file helpers. Values are typed key by key or controls are clicked, so
 * the view's own change tracking decides what is unsaved; prompts.answers scripts the reply to
 * each question in turn, and prompts.shown records what was asked.
 */
#include "LifecycleFixture.h"
#include "RecordFileReader.h"

#include <functional>

namespace {

const QString kAskToSaveUntitled = "無題 への変更を保存しますか?";

class UnsavedWork : public Lifecycle {
protected:
    QLineEdit *Edit(int id) const { return qobject_cast<QLineEdit *>(frame().View()->Control(id)); }

    // Replaces an edit's text by typing, as a user does.
    void Type(int id, const QString &text) const
    {
        // Select all, Delete, then key clicks, so the edit gets the same key events as a user's
        // typing rather than a setText.
        QLineEdit *edit = Edit(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
};

TEST_F(UnsavedWork, ChoosingAPictureOrPanningAsksBeforeClosing)
{
    prompts.fileNames = {Path("a.jpg")};
    Click(IDC_SELECT_IMAGE);
    EXPECT_TRUE(doc().IsModified());
    // close() returns false: the save question was asked and the window stayed.
    EXPECT_FALSE(frame().close());
    EXPECT_EQ(prompts.Texts(), QStringList{kAskToSaveUntitled});

    doc().SetModifiedFlag(false);
    Click(IDC_PAN_UP);
    EXPECT_TRUE(doc().IsModified());
}

// Every way another document arrives, and closing, asks about typed values first.
TEST_F(UnsavedWork, TypedValuesNeverCountedAreAskedAboutWhereverTheyWouldBeLost)
{
    const QString other = MakeRecordFile("other.krlv", {"other"});
    // Each entry replaces or closes the document in one of five ways; the loop runs all of them
    // once per field.
    const std::vector<std::pair<const char *, std::function<void()>>> ways = {
        {"new", [this] { Trigger(ID_FILE_NEW); }},
        {"open",
         [&] {
             prompts.fileNames = {other};
             Trigger(ID_FILE_OPEN);
         }},
        {"drop", [&] { emit frame().FilesDropped({other}); }},
        {"open request", [&] { app.OnOpenRequest(other); }},
        {"close", [this] { frame().close(); }},
    };
    for (const auto &[way, act] : ways) {
        for (const int field : {IDC_NAME, IDC_CHIP_PITCH, IDC_REMARK}) {
            // New answered No drops what the previous round typed, so each round starts from a
            // clean untitled form.
            prompts.answers = {Prompts::Answer::No};
            Trigger(ID_FILE_NEW);
            prompts.shown.clear();
            Type(field, "7");
            // Cancel must stop the action: the title stays untitled, the window stays shown and
            // the typed 7 stays in its field.
            prompts.answers = {Prompts::Answer::Cancel};
            act();
            EXPECT_EQ(prompts.Texts(), QStringList{kAskToSaveUntitled}) << way << " " << field;
            EXPECT_EQ(Caption(), "Korlavo - 無題") << way;
            EXPECT_TRUE(frame().isVisible()) << way;
            // What was typed is still there to be counted.
            EXPECT_EQ(Edit(field)->text(), "7") << way;
        }
    }
}

TEST_F(UnsavedWork, YesStoresTypedValuesAsTheCountButtonDoesThenSaves)
{
    const QString file = MakeRecordFile("reels.krlv", {"reel"});
    ASSERT_TRUE(app.OpenRecordFile(file));
    Type(IDC_NAME, "typed");
    Type(IDC_CHIP_PITCH, "2");
    // Yes first stores the name and pitch into the record as the count button would, then saves;
    // both the file read back and the list show them.
    prompts.answers = {Prompts::Answer::Yes};
    EXPECT_TRUE(frame().close());
    EXPECT_EQ(prompts.Texts(), QStringList{"reels.krlv への変更を保存しますか?"});

    const QByteArray bytes = ReadAll(file);
    ReelRecordTable saved;
    ASSERT_TRUE(ReadRecordFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), saved).Ok());
    EXPECT_EQ(saved.m_name[0], "typed");
    EXPECT_EQ(saved.m_param[0][3], 2.0);
    EXPECT_EQ(ListEntries(), QStringList{" 1: typed"});
    EXPECT_FALSE(doc().IsModified());
}

// はい stores the typed values as 数える does, so a value 数える refuses stops the close, New or
// Open there, with the file untouched.
TEST_F(UnsavedWork, YesWithATypedValueThatDescribesNoReelCancelsWithTheMessage)
{
    const QString file = MakeRecordFile("reels.krlv", {"reel"});
    const QString other = MakeRecordFile("other.krlv", {"other"});
    ASSERT_TRUE(app.OpenRecordFile(file));
    const QByteArray before = ReadAll(file);
    // Each way returns true when it was cancelled: close() refused, or the title still naming
    // reels.krlv.
    const std::vector<std::pair<const char *, std::function<bool()>>> ways = {
        {"close", [this] { return !frame().close(); }},
        {"new",
         [this] {
             Trigger(ID_FILE_NEW);
             return Caption() == "Korlavo - reels.krlv";
         }},
        {"open",
         [&] {
             prompts.fileNames = {other};
             Trigger(ID_FILE_OPEN);
             return Caption() == "Korlavo - reels.krlv";
         }},
    };
    for (const auto &[way, cancelled] : ways) {
        // A chip pitch of 0 is refused, so Yes gives the save question and then the refusal
        // message, and stops there with the file bytes unchanged.
        Type(IDC_CHIP_PITCH, "0");
        prompts.shown.clear();
        prompts.answers = {Prompts::Answer::Yes};
        EXPECT_TRUE(cancelled()) << way;
        EXPECT_EQ(prompts.Texts(),
                  QStringList({"reels.krlv への変更を保存しますか?",
                               "チップピッチには 0 より大きい数を入れてください。"}))
            << way;
        EXPECT_EQ(ReadAll(file), before) << way;
        EXPECT_EQ(Edit(IDC_CHIP_PITCH)->text(), "0") << way;
    }
}

TEST_F(UnsavedWork, AFormShownAndLeftAloneAsksNothing)
{
    ReelRecordTable table;
    // The stored 0.895 shows as " 0.90", so the edit's text differs from the stored value, yet
    // closing asks nothing: showing a value is not a change.
    table.m_param[0][5] = 0.895; // shown as " 0.90"
    const auto bytes = WriteRecordFile(table);
    const QString file =
        MakeFile("ratio.krlv", QByteArray(reinterpret_cast<const char *>(bytes.data()),
                                          static_cast<qsizetype>(bytes.size())));
    ASSERT_TRUE(app.OpenRecordFile(file));
    // Typed and typed back is no change either.
    Type(IDC_REMARK, "x");
    Type(IDC_REMARK, "");
    EXPECT_TRUE(frame().close());
    EXPECT_TRUE(prompts.shown.empty());
}

// Typed values dropped at the record switch's question are no unsaved work at closing.
TEST_F(UnsavedWork, TypedValuesDroppedWhenSelectingAnotherRecordAreNotAskedAboutAgain)
{
    Click(IDC_ADD);
    Type(IDC_NAME, "typed");
    auto *list = qobject_cast<QListWidget *>(frame().View()->Control(IDC_RECORD_LIST));
    prompts.answers = {Prompts::Answer::No};
    // Clicking record 0 asks once about the typed name; No drops it, the form shows that record's
    // "--------", and closing then asks nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(Edit(IDC_NAME)->text(), "--------");
    EXPECT_TRUE(frame().close());
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST_F(UnsavedWork, FailureMessagesShowTheNormalCursor)
{
    // Three failures in turn: a missing file, a two-byte file, and Save As into a folder that does
    // not exist; each box must show with wait cursor depth 0, though the wait cursor was used.
    const QString truncated = MakeFile("short.krlv", QByteArray("\x02\x00", 2));
    app.OpenRecordFile(Path("missing.krlv"));
    app.OpenRecordFile(truncated);
    EditRecord("x");
    prompts.fileNames = {folder.path() + "/no/such/folder/a.krlv"};
    Trigger(ID_FILE_SAVE_AS);
    ASSERT_EQ(prompts.shown.size(), 3u);
    for (const auto &box : prompts.shown)
        EXPECT_EQ(box.waitCursorDepth, 0) << box.text.toStdString();
    EXPECT_GT(prompts.waitCursorShown, 0);
}

TEST_F(UnsavedWork, SavingOverAFileAnotherProgramChangedAsksFirst)
{
    const QString file = MakeRecordFile("shared.krlv", {"mine"});
    ASSERT_TRUE(app.OpenRecordFile(file));
    EditRecord("my edit");
    Trigger(ID_FILE_SAVE);
    EXPECT_TRUE(prompts.shown.empty()) << "the file is as it was read";

    // Someone else saves their work into the same file.
    MakeRecordFile("shared.krlv", {"theirs", "second"});
    // After another write to the file, Save asks this YesNo question; No keeps their content and
    // leaves the document modified.
    const QString question = file + " は他のプログラムによって変更されています。上書きしますか?";
    EditRecord("my second edit");
    prompts.answers = {Prompts::Answer::No};
    Trigger(ID_FILE_SAVE);
    EXPECT_EQ(prompts.Texts(), QStringList{question});
    EXPECT_EQ(prompts.shown[0].buttons, Prompts::Buttons::YesNo);
    EXPECT_TRUE(ReadAll(file).contains("theirs"));
    EXPECT_TRUE(doc().IsModified());

    prompts.answers = {Prompts::Answer::Yes};
    // Yes overwrites; the next save asks nothing, since the count of shown boxes stays at 2.
    Trigger(ID_FILE_SAVE);
    EXPECT_TRUE(ReadAll(file).contains("my second edit"));
    EXPECT_FALSE(doc().IsModified());
    // Saved by us, the file is ours again.
    EditRecord("third");
    Trigger(ID_FILE_SAVE);
    EXPECT_EQ(prompts.shown.size(), 2u);
}

} // namespace
