#include "FormFixture.h"

#include <QAction>

#include <string_view>

namespace {

// Three records a, b and c, the second selected, the list focused.
class RecordListEdit : public FormTest {
protected:
    RecordListEdit()
    {
        for (const char *name : {"a", "b", "c"}) {
            if (name != std::string_view("a"))
                click(IDC_ADD);
            type(IDC_NAME, name);
            click(IDC_COUNT);
        }
        document.SetModifiedFlag(false);
        selectRecord(1);
        // The keys are the list's shortcuts, which work in the active window.
        QApplication::setActiveWindow(&frame);
        list()->setFocus();
    }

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
        QTest::keyClick(list(), key, modifiers);
    }
};

TEST_F(RecordListEdit, DeleteAsksThenRemovesTheRecordAndShowsTheNext)
{
    ASSERT_EQ(listEntries(), QStringList({" 1: a", " 2: b", " 3: c"}));
    prompts.answers = {Prompts::Answer::No};
    Key(Qt::Key_Delete);
    EXPECT_EQ(prompts.Texts(), QStringList{" 2: b を削除しますか?"});
    EXPECT_EQ(prompts.shown[0].buttons, Prompts::Buttons::YesNo);
    EXPECT_EQ(listEntries().size(), 3);
    EXPECT_FALSE(document.IsModified());

    prompts.answers = {Prompts::Answer::Yes};
    Key(Qt::Key_Delete);
    EXPECT_EQ(listEntries(), QStringList({" 1: a", " 2: c"}));
    EXPECT_TRUE(list()->item(1)->isSelected());
    EXPECT_EQ(text(IDC_NAME), "c");
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(view().PreviewTimer().isActive());

    // The last record goes to the one before it; the only one left stays.
    prompts.answers = {Prompts::Answer::Yes};
    Key(Qt::Key_Delete);
    EXPECT_EQ(listEntries(), QStringList{" 1: a"});
    EXPECT_EQ(text(IDC_NAME), "a");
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
    Key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(listEntries(), QStringList({" 1: b", " 2: a", " 3: c"}));
    EXPECT_TRUE(list()->item(0)->isSelected());
    EXPECT_EQ(text(IDC_NAME), "b");
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(Action("上へ移動")->isEnabled());
    EXPECT_TRUE(Action("下へ移動")->isEnabled());
    Key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(listEntries(), QStringList({" 1: b", " 2: a", " 3: c"}));

    Key(Qt::Key_Down, Qt::AltModifier);
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(listEntries(), QStringList({" 1: a", " 2: c", " 3: b"}));
    EXPECT_TRUE(list()->item(2)->isSelected());
    EXPECT_FALSE(Action("下へ移動")->isEnabled());
    EXPECT_EQ(list()->contextMenuPolicy(), Qt::ActionsContextMenu);
}

} // namespace
