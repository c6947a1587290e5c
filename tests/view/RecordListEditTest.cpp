/*
 * Tests the record list's editing keys and actions on three records built through the form. It
 * covers Delete with its yes/no question, moving records with Alt+Up and Alt+Down, and the
 * question asked about typed input that was not counted before the record changes. Prompts are
 * answered from a queue set before each step, and the prompts shown are read back to check their
 * text and buttons.
 */
#include "FormFixture.h"

#include <QAction>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Three records a, b and c, the second selected, the list focused.
class RecordListEdit : public FormTest {
protected:
    RecordListEdit()
    {
        for (const char *name : {"a", "b", "c"}) {
            // The first record already exists; each later one is added before its name is typed
            // and counted.
            if (name != std::string_view("a"))
                click(IDC_ADD);
            type(IDC_NAME, name);
            click(IDC_COUNT);
        }
        // Clears the modified flag, so only a test's own change can set it.
        document.SetModifiedFlag(false);
        selectRecord(1);
        // The keys are the list's shortcuts, which work in the active window.
        QApplication::setActiveWindow(&frame);
        list()->setFocus();
    }

    // Finds one of the list's actions by its shown text, or nullptr where none matches.
    QAction *Action(const char *text) const
    {
        for (QAction *action : list()->actions()) {
            if (action->text() == QString::fromUtf8(text))
                return action;
        }
        return nullptr;
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        // The key goes to the list widget, where its shortcuts act.
        QTest::keyClick(list(), key, modifiers);
    }
};

TEST_F(RecordListEdit, DeleteAsksThenRemovesTheRecordAndShowsTheNext)
{
    ASSERT_EQ(listEntries(), QStringList({" 1: a", " 2: b", " 3: c"}));
    // No keeps all three records and leaves the document unmodified.
    prompts.answers = {Prompts::Answer::No};
    Key(Qt::Key_Delete);
    EXPECT_EQ(prompts.Texts(), QStringList{" 2: b を削除しますか?"});
    EXPECT_EQ(prompts.shown[0].buttons, Prompts::Buttons::YesNo);
    EXPECT_EQ(listEntries().size(), 3);
    EXPECT_FALSE(document.IsModified());

    prompts.answers = {Prompts::Answer::Yes};
    // Yes removes b and selects the record now in its place, c.
    Key(Qt::Key_Delete);
    EXPECT_EQ(listEntries(), QStringList({" 1: a", " 2: c"}));
    EXPECT_TRUE(list()->item(1)->isSelected());
    EXPECT_EQ(text(IDC_NAME), "c");
    EXPECT_TRUE(document.IsModified());
    // Deleting also schedules a new preview.
    EXPECT_TRUE(view().PreviewTimer().isActive());

    // The last record goes to the one before it; the only one left stays.
    prompts.answers = {Prompts::Answer::Yes};
    // c was last, so once it goes, the selection falls back to a.
    Key(Qt::Key_Delete);
    EXPECT_EQ(listEntries(), QStringList{" 1: a"});
    EXPECT_EQ(text(IDC_NAME), "a");
    // With one record left, the delete action is disabled and Delete asks nothing.
    EXPECT_FALSE(Action("削除")->isEnabled());
    prompts.shown.clear();
    Key(Qt::Key_Delete);
    EXPECT_TRUE(prompts.shown.empty());

    // Adding again brings the default record, not a deleted one.
    click(IDC_ADD);
    EXPECT_EQ(listEntries(), QStringList({" 1: a", " 2: --------"}));
}

TEST_F(RecordListEdit, AltUpAndDownMoveTheRecordWithTheSelectionAndStopAtTheEnds)
{
    // Alt+Up swaps b with a, keeps b selected and shown, and disables moving up at the top; a
    // second Alt+Up changes nothing.
    Key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(listEntries(), QStringList({" 1: b", " 2: a", " 3: c"}));
    EXPECT_TRUE(list()->item(0)->isSelected());
    EXPECT_EQ(text(IDC_NAME), "b");
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(Action("上へ移動")->isEnabled());
    EXPECT_TRUE(Action("下へ移動")->isEnabled());
    Key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(listEntries(), QStringList({" 1: b", " 2: a", " 3: c"}));

    // Two moves down take b from the top to the bottom, where moving down is disabled.
    Key(Qt::Key_Down, Qt::AltModifier);
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(listEntries(), QStringList({" 1: a", " 2: c", " 3: b"}));
    EXPECT_TRUE(list()->item(2)->isSelected());
    EXPECT_FALSE(Action("下へ移動")->isEnabled());
    // The same actions serve as the list's right-click menu.
    EXPECT_EQ(list()->contextMenuPolicy(), Qt::ActionsContextMenu);
}

// Input typed into record 2 and not yet counted is asked about before any other record shows
// or this one moves or goes: はい stores it as 数える does, いいえ drops it, キャンセル stays.
TEST_F(RecordListEdit, InputNotYetCountedIsAskedAboutBeforeLeavingTheRecord)
{
    const QString question = " 2: b に入力した値はまだ数えていません。数えて記録しますか？";
    // Types into record 2's name and remark without counting, then leaves; the second queued Yes
    // answers any later question, such as delete's own, should the first answer let the leave go
    // on.
    const auto typeAndLeave = [this](Prompts::Answer answer, const std::function<void()> &leave) {
        selectRecord(1);
        type(IDC_NAME, "typed");
        type(IDC_REMARK, "note");
        prompts.shown.clear();
        prompts.answers = {answer, Prompts::Answer::Yes};
        leave();
    };
    // Every way of leaving, moving or deleting record 2 must ask first.
    const std::vector<std::pair<const char *, std::function<void()>>> ways = {
        {"arrow", [this] { Key(Qt::Key_Down); }},
        {"click", [this] { selectRecord(2); }},
        {"overview", [this] { view().SelectRecord(0); }},
        {"add", [this] { click(IDC_ADD); }},
        {"move", [this] { Action("下へ移動")->trigger(); }},
        {"delete", [this] { Action("削除")->trigger(); }},
    };
    for (const auto &[way, leave] : ways) {
        // Cancel keeps record 2 selected, with the typed name in its field and the stored name
        // unchanged.
        typeAndLeave(Prompts::Answer::Cancel, leave);
        ASSERT_FALSE(prompts.shown.empty()) << way;
        EXPECT_EQ(prompts.shown[0].text, question) << way;
        EXPECT_EQ(prompts.shown[0].buttons, Prompts::Buttons::YesNoCancel) << way;
        EXPECT_EQ(view().CurrentRecord(), 1) << way;
        EXPECT_TRUE(list()->item(1)->isSelected()) << way;
        EXPECT_EQ(text(IDC_NAME), "typed") << way;
        EXPECT_EQ(document.Records().m_name[1], "b") << way;
        EXPECT_EQ(listEntries().size(), 3) << way;
    }

    // No drops the typed values and moves on.
    typeAndLeave(Prompts::Answer::No, [this] { Key(Qt::Key_Down); });
    EXPECT_EQ(view().CurrentRecord(), 2);
    EXPECT_EQ(document.Records().m_name[1], "b");
    EXPECT_EQ(document.Records().m_remark[1], "");

    // Yes stores them as counting would, and the list shows the new name.
    typeAndLeave(Prompts::Answer::Yes, [this] { Key(Qt::Key_Down); });
    EXPECT_EQ(view().CurrentRecord(), 2);
    EXPECT_EQ(document.Records().m_name[1], "typed");
    EXPECT_EQ(document.Records().m_remark[1], "note");
    EXPECT_EQ(listEntries()[1], " 2: typed");

    // Input the count refuses keeps the form on its record, with the reason told.
    selectRecord(1);
    // A pitch of 0 is refused, so Yes brings the question and then the reason, two prompts in all,
    // and the form stays with the 0 still typed.
    type(IDC_CHIP_PITCH, "0");
    prompts.shown.clear();
    prompts.answers = {Prompts::Answer::Yes};
    Key(Qt::Key_Down);
    EXPECT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(view().CurrentRecord(), 1);
    EXPECT_EQ(text(IDC_CHIP_PITCH), "0");
}

} // namespace
