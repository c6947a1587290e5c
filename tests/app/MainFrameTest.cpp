/*
 * Checks the main frame as a start without arguments shows it. The tests cover the caption, the
 * fixed size, menu texts and enabled states, toolbar order and icons, status prompts and tooltips,
 * placement on screen, lock-key panes and accelerator keys. The MainFrame fixture clears the
 * settings store, runs InitInstance and keeps a reference to the frame the application created,
 * which is freed by ExitInstance in the destructor. The Accelerators fixture adds a focused edit
 * box with its text selected, to show that a command key reaches the frame rather than the box.
 */
#include "CKorlavoApp.h"
#include "CKorlavoDoc.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "QtPrinters.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// The program's own frame, as start-up without arguments shows it.
class MainFrame : public testing::Test {
protected:
    // The reference is bound through Started, which needs app already built. That holds because
    // prompts and app are declared before frame.
    MainFrame() : frame(Started(app)) {}
    ~MainFrame() override { app.ExitInstance(); }

    // Clears the settings before start-up, so bars, placement and the recent-file list are at
    // their defaults.
    static CMainFrame &Started(CKorlavoApp &app)
    {
        OpenAppSettings()->clear();
        EXPECT_TRUE(app.InitInstance({}));
        return *app.MainFrame();
    }

    // Popup menus in menu bar order: file, edit, view, help.
    QMenu *Popup(int index) const { return frame.menuBar()->actions().at(index)->menu(); }

    ScriptedPrompts prompts;
    CKorlavoApp app{prompts};
    CMainFrame &frame;
};

struct ItemExpectation {
    QString text; // empty for a separator
    bool enabled;
};

TEST_F(MainFrame, CaptionNamesTheUntitledDocument)
{
    EXPECT_EQ(frame.windowTitle(), "Korlavo - 無題");
}

TEST_F(MainFrame, CannotBeResizedOrMaximised)
{
    EXPECT_EQ(frame.minimumSize(), frame.maximumSize());
    EXPECT_FALSE(frame.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frame.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(frame.windowFlags() & Qt::WindowSystemMenuHint);
}

TEST_F(MainFrame, MenusHoldEveryItemWithItsTextAndState)
{
    const QStringList titles = {"ファイル(&F)", "編集(&E)", "表示(&V)", "ヘルプ(&H)"};
    // No edit box has the focus, so the edit commands are disabled; the recent-file list is
    // empty.
    const std::vector<std::vector<ItemExpectation>> items = {
        {{"新規作成\tCtrl+N(&N)", true},
         {"開く...\tCtrl+O(&O)", true},
         {"上書き保存\tCtrl+S(&S)", true},
         {"名前を付けて保存(&A)...", true},
         {"", false},
         {"写真から追加(&I)...", true},
         {"", false},
         {"印刷(&P)...\tCtrl+P", true},
         {"印刷プレビュー(&V)", true},
         {"ラベル印刷(&B)...", true},
         {"", false},
         {"最近使ったファイル", false},
         {"", false},
         {"アプリケーションの終了(&X)", true}},
        {{"元に戻す\tCtrl+Z(&U)", false},
         {"", false},
         {"切り取り\tCtrl+X(&T)", false},
         {"コピー\tCtrl+C(&C)", false},
         {"貼り付け\tCtrl+V(&P)", false}},
        {{"ツール バー(&T)", true},
         {"ステータス バー(&S)", true},
         {"一覧(&L)\tF8", true},
         {"", false},
         {"写真で測る(&M)...\tCtrl+M", true},
         {"満杯リールで較正(&C)...", true},
         {"ラベルを読む(&R)...\tCtrl+L", true},
         {"部品設定に保存(&P)", true}},
        {{"使い方(&H)\tF1", true}, {"バージョン情報 Korlavo(&A)...", true}},
    };
    // A separator matches an empty expected text, and its enabled state is not compared.
    ASSERT_EQ(frame.menuBar()->actions().size(), titles.size());
    for (int m = 0; m < titles.size(); ++m) {
        EXPECT_EQ(frame.menuBar()->actions().at(m)->text(), titles[m]);
        const auto actions = Popup(m)->actions();
        // The item count must match exactly, so an added or missing item fails here before any
        // index can run past the end.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(items[m].size())) << m;
        for (int i = 0; i < actions.size(); ++i) {
            SCOPED_TRACE(items[m][i].text.toStdString());
            EXPECT_EQ(actions[i]->isSeparator(), items[m][i].text.isEmpty());
            if (!actions[i]->isSeparator()) {
                EXPECT_EQ(actions[i]->text(), items[m][i].text);
                EXPECT_EQ(actions[i]->isEnabled(), items[m][i].enabled);
            }
        }
    }
}

TEST_F(MainFrame, ViewMenuChecksTheVisibleBars)
{
    QAction *toolbar = frame.CommandAction(ID_VIEW_TOOLBAR);
    QAction *statusBar = frame.CommandAction(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(toolbar->isChecked());
    EXPECT_TRUE(statusBar->isChecked());

    // Each trigger toggles the bar and its check mark together. When shown again, the toolbar must
    // be back in the top area.
    toolbar->trigger();
    EXPECT_FALSE(frame.ToolBar()->isVisible());
    EXPECT_FALSE(toolbar->isChecked());
    toolbar->trigger();
    EXPECT_TRUE(frame.ToolBar()->isVisible());
    EXPECT_EQ(frame.toolBarArea(frame.ToolBar()), Qt::TopToolBarArea);

    statusBar->trigger();
    EXPECT_FALSE(frame.statusBar()->isVisible());
    EXPECT_FALSE(statusBar->isChecked());
    statusBar->trigger();
    EXPECT_TRUE(frame.statusBar()->isVisible());
}

TEST_F(MainFrame, ToolbarHasItsButtonsInOrder)
{
    // Zero marks a separator.
    const std::vector<int> order = {ID_FILE_NEW,   ID_FILE_OPEN, ID_FILE_SAVE,  0,
                                    ID_EDIT_CUT,   ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                                    ID_FILE_PRINT, ID_APP_ABOUT};
    const auto actions = frame.ToolBar()->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == 0) {
            EXPECT_TRUE(actions[i]->isSeparator()) << i;
        } else {
            EXPECT_EQ(actions[i], frame.CommandAction(order[i])) << i;
            EXPECT_FALSE(actions[i]->icon().isNull()) << i;
            // New, open, save, print and about are expected enabled. Cut, copy and paste are
            // expected disabled while no edit box has the focus.
            const bool handled = order[i] == ID_FILE_NEW || order[i] == ID_FILE_OPEN ||
                                 order[i] == ID_FILE_SAVE || order[i] == ID_FILE_PRINT ||
                                 order[i] == ID_APP_ABOUT;
            EXPECT_EQ(actions[i]->isEnabled(), handled) << i;
        }
    }
    EXPECT_EQ(frame.ToolBar()->iconSize(), QSize(16, 15));
    EXPECT_TRUE(frame.ToolBar()->isMovable());
    EXPECT_EQ(frame.ToolBar()->allowedAreas(), Qt::AllToolBarAreas);
}

TEST_F(MainFrame, CommandsHaveTheirPromptsAndTooltips)
{
    struct Expected {
        int command;
        const char *prompt;
        const char *tooltip;
    };
    // The exit prompt contains a literal backslash, which is expected as part of the status tip.
    const Expected expected[] = {
        {ID_FILE_NEW, "新規にファイルを作成", "新規ファイル"},
        {ID_FILE_OPEN, "既存のファイルを開く", "開く"},
        {ID_FILE_SAVE, "作業中のファイルを上書きして保存", "保存"},
        {ID_FILE_SAVE_AS, "作業中のファイルを新しい名前で保存", "名前をつけて保存"},
        {ID_FILE_MRU_FILE1, "指定のファイルを開く", ""},
        {ID_EDIT_UNDO, "直前に行った動作を元に戻す", "元に戻す"},
        {ID_EDIT_CUT, "選択範囲を切り取ってクリップボードに保存", "切り取り"},
        {ID_EDIT_COPY, "選択範囲をコピーしてクリップボードに保存", "コピー"},
        {ID_EDIT_PASTE, "クリップボードの内容を貼り付け", "貼り付け"},
        {ID_APP_ABOUT, "プログラム情報、バージョン、著作権を表示します。", "バージョン情報"},
        {ID_APP_EXIT, "アプリケーションを終了し、ファイルの保存を指示\\終了", ""},
        {ID_VIEW_TOOLBAR, "ツール バーの 表示/非表示", "ツール バーの表示切り替え"},
        {ID_VIEW_STATUS_BAR, "ステータス バーの 表示/非表示", "ステータス バーの表示切り替え"},
        {ID_FILE_PRINT, "作業中のファイルを印刷", "印刷"},
        {ID_FILE_PRINT_PREVIEW, "印刷される状態を表示", "印刷プレビュー"},
    };
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.command);
        QAction *action = frame.CommandAction(e.command);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->statusTip(), e.prompt);
        // Only toolbar buttons show tooltips; a command without one shows none.
        if (QWidget *button = frame.ToolBar()->widgetForAction(action)) {
            EXPECT_EQ(button->toolTip(), e.tooltip);
        }
    }
}

TEST_F(MainFrame, MessageLineShowsThePromptWhileACommandIsPointedAt)
{
    // The idle text shown when no command is pointed at.
    EXPECT_EQ(frame.MessagePane()->text(), "レディ");
    frame.CommandAction(ID_APP_ABOUT)->showStatusText(&frame);
    EXPECT_EQ(frame.MessagePane()->text(), "プログラム情報、バージョン、著作権を表示します。");

    // An empty status tip, as sent when the pointer leaves a command, must bring the idle text
    // back.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(&frame, &leave);
    EXPECT_EQ(frame.MessagePane()->text(), "レディ");
}

TEST_F(MainFrame, ToolbarButtonsShowTheirPrompts)
{
    // Hover can only be simulated once the window is on screen, so the test waits for it to be
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const auto pointAt = [this](int command) {
        QWidget *button = frame.ToolBar()->widgetForAction(frame.CommandAction(command));
        // Button centres are mapped into frame coordinates because the move is given in the
        // frame's own window.
        QTest::mouseMove(frame.windowHandle(), button->mapTo(&frame, button->rect().center()));
    };
    pointAt(ID_FILE_OPEN);
    EXPECT_EQ(frame.MessagePane()->text(), "既存のファイルを開く");
    pointAt(ID_FILE_PRINT);
    EXPECT_EQ(frame.MessagePane()->text(), "作業中のファイルを印刷");
    pointAt(ID_EDIT_CUT);
    EXPECT_EQ(frame.MessagePane()->text(), "選択範囲を切り取ってクリップボードに保存");
    // Moving onto the central widget, away from every button, restores the idle text.
    QTest::mouseMove(frame.windowHandle(), frame.centralWidget()->geometry().center());
    EXPECT_EQ(frame.MessagePane()->text(), "レディ");
}

TEST_F(MainFrame, WholeWindowStartsWithinTheAvailableScreenArea)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // A zero wait runs pending events, so any outstanding geometry change is applied before the
    // window is measured.
    QTest::qWait(0);
    const QRect available = frame.screen()->availableGeometry();
    // frameGeometry includes the title bar and borders, so the whole window must fit, not only its
    // client area.
    EXPECT_TRUE(available.contains(frame.frameGeometry()))
        << frame.frameGeometry().width() << "x" << frame.frameGeometry().height();
    EXPECT_EQ(frame.minimumSize(), frame.maximumSize());
}

TEST_F(MainFrame, LockKeyPanesAreBlankWhereTheStateCannotBeRead)
{
    // Each of the three panes stays shown but with empty text, since the lock-key state cannot be
    // read.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frame.IndicatorPane(i)->text(), "") << i;
        EXPECT_TRUE(frame.IndicatorPane(i)->isVisible());
    }
    // The third pane must still be wide enough for the text SCRL in its own font.
    EXPECT_GE(frame.IndicatorPane(2)->width(),
              frame.IndicatorPane(2)->fontMetrics().horizontalAdvance("SCRL"));
}

// A key of the accelerator table is taken by the frame before an edit box of the window sees it.
class Accelerators : public MainFrame {
protected:
    // The edit box is a child of the central widget, so it lives in the frame's window. Its text
    // is selected, so typing into it would replace the text.
    Accelerators() : edit(new QLineEdit(frame.centralWidget()))
    {
        edit->setText("reel");
        edit->show();
        frame.activateWindow();
        edit->setFocus();
        edit->selectAll();
    }
    QLineEdit *edit;
};

TEST_F(Accelerators, KeyOfAnEnabledCommandRunsIt)
{
    QAction *newFile = frame.CommandAction(ID_FILE_NEW);
    QSignalSpy triggered(newFile, &QAction::triggered);
    // Ctrl+N sent to the focused edit box must run New exactly once and leave the box's text
    // unchanged.
    QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(edit->text(), "reel");
}

} // namespace
