/*
 * Tests how the form's edit boxes work with the frame's commands and the keyboard. The edit
 * commands follow the focused box and its selection, and Enter counts or stores. Every box is
 * checked for an accessible name, a chosen picture's path must show at once, and texts longer than
 * a line edit's usual limit must stay whole. Each test drives FormTest's frame, document and
 * scripted prompts.
 */
#include "CommandIds.h"
#include "FormFixture.h"
#include "RecordsEdit.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QToolBar>

namespace {

class FieldEditing : public FormTest {
protected:
    // The frame is made the active window so that focus, and the command states that depend on it,
    // behave as for a user. The clipboard is emptied so that paste is enabled only by what a test
    // copies.
    FieldEditing()
    {
        QApplication::setActiveWindow(&frame);
        QApplication::clipboard()->clear();
    }

    bool Enabled(int command) const { return frame.CommandAction(command)->isEnabled(); }
};

TEST_F(FieldEditing, EditCommandsActOnTheFocusedEditBoxWhenItCanDoThem)
{
    list()->setFocus();
    // With the list focused, no edit box can undo, cut, copy or paste.
    for (const int command : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_FALSE(Enabled(command)) << command;

    // The result of a count copied for a spreadsheet, with the keys and the toolbar.
    click(IDC_COUNT);
    QLineEdit *result = control(IDC_RESULT);
    result->setFocus();
    // Focus alone is not enough: copy needs selected text.
    EXPECT_FALSE(Enabled(ID_EDIT_COPY));
    result->selectAll();
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "3001 (12004mm,37step)");

    // Pasted into the name with Ctrl+V, cut from it again, and undone.
    type(IDC_NAME, "reel");
    QLineEdit *name = control(IDC_NAME);
    // Paste is enabled by the result copied just before, and undo by the typing.
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
    name->selectAll();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), "3001 (12004mm,37step)");
    name->selectAll();
    frame.CommandAction(ID_EDIT_CUT)->trigger();
    EXPECT_EQ(name->text(), "");
    // After the cut the box is empty and has no selection left to cut.
    EXPECT_FALSE(Enabled(ID_EDIT_CUT));
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(name->text(), "3001 (12004mm,37step)");

    // The read-only data path can be copied from but not cut or pasted into.
    QLineEdit *dataPath = control(IDC_DATA_PATH);
    dataPath->setText("/home/u/reels");
    dataPath->setFocus();
    dataPath->selectAll();
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    EXPECT_FALSE(Enabled(ID_EDIT_CUT));
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
}

TEST_F(FieldEditing, EnterInAReelParameterCountsAndSelectsTheFieldForTheNextValue)
{
    // Halving the pitch from 4 to 2 doubles the count from 3001 to 6002, with the same length and
    // steps.
    type(IDC_CHIP_PITCH, "2");
    QTest::keyClick(control(IDC_CHIP_PITCH), Qt::Key_Return);
    EXPECT_EQ(text(IDC_RESULT), "6002 (12004mm,37step)");
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(control(IDC_CHIP_PITCH)->hasFocus());
    EXPECT_EQ(control(IDC_CHIP_PITCH)->selectedText(), "2");

    // Enter from the keypad also counts, and the typed name reaches the list.
    type(IDC_NAME, "keypad");
    QTest::keyClick(control(IDC_NAME), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(listEntries(), QStringList{" 1: keypad"});
    EXPECT_EQ(control(IDC_NAME)->selectedText(), "keypad");
}

TEST_F(FieldEditing, EveryEditBoxIsKnownByItsLabelAndPrintByItsName)
{
    const std::pair<int, const char *> names[] = {
        {IDC_NAME, "名称"},
        {IDC_REEL_MIN, "リール径（最低）"},
        {IDC_REEL_MAX, "リール径（最大）"},
        {IDC_CHIP_THICK, "チップ厚さ"},
        {IDC_CHIP_PITCH, "チップピッチ"},
        {IDC_SIDE_THICK, "厚さ（片側）"},
        {IDC_FINAL_RATIO, "残割合（最終）"},
        {IDC_REMARK, "備考（テキスト）"},
        {IDC_DATA_PATH, "データパス"},
        {IDC_IMAGE_PATH, "画像パス"},
        {IDC_RESULT, "個数"},
    };
    for (const auto &[id, name] : names) {
        // The name each box exposes must be the text of the label beside it.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control(id));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(name)) << id;
    }
    // The print button is found through its action on the toolbar.
    QWidget *print = frame.ToolBar()->widgetForAction(frame.CommandAction(ID_FILE_PRINT));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(print)->text(QAccessible::Name), "印刷");
}

TEST_F(FieldEditing, ChosenPictureShowsInThePathEditAtOnce)
{
    // The scripted dialog answers this path, which the edit must show without any count.
    prompts.fileNames = {"/srv/photos/reel.png"};
    click(IDC_SELECT_IMAGE);
    EXPECT_EQ(text(IDC_IMAGE_PATH), "/srv/photos/reel.png");
}

// A record file may hold a name longer than an edit box's usual 32767 characters: shown and
// counted again, it stays whole.
TEST_F(FieldEditing, ALongNameIsNeitherCutWhenShownNorWhenCounted)
{
    // 40000 and 33000 characters both exceed QLineEdit's default limit of 32767.
    const std::string name(40000, 'N');
    RecordsEdit(document)->m_name[0] = name;
    RecordsEdit(document)->m_remark[0] = std::string(33000, 'r');
    view().SelectRecord(0);
    view().ShowRecordFields();
    EXPECT_EQ(text(IDC_NAME).size(), 40000);
    // Showing the record must not count as an edit, or leaving the record would prompt.
    EXPECT_FALSE(view().HasPendingEdits());
    click(IDC_COUNT);
    EXPECT_EQ(document.Records().m_name[0], name);
    EXPECT_EQ(document.Records().m_remark[0].size(), 33000u);
}

} // namespace
