/*
 * Opens message boxes through the real QtPrompts and inspects each box while it is open. The
 * checks cover the caption, the text, the icon chosen for the buttons when none is named, and the
 * Japanese button texts. A queued callback fills a BoxSeen and clicks a chosen button. The answer
 * returned must then match that button.
 */
#include "QtPrinters.h"
#include "QtPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Shows a box through the real prompts, reads it while it is open and presses `press`.
Prompts::Answer ShowAndPress(Prompts::Buttons buttons, Prompts::Icon icon,
                             QMessageBox::StandardButton press, BoxSeen &seen)
{
    // A zero timer fires only inside the modal box's own event loop, so activeModalWidget is the
    // box. The captured references outlive the callback because MessageBox returns only after the
    // click.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The button list is reset so that a second call does not add to the first call's texts.
        seen = {box->windowTitle(), box->text(), box->icon(), {}};
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        box->button(press)->click();
    });
    QtPrompts prompts;
    return prompts.MessageBox("本文", buttons, icon);
}

TEST(MessageBox, OkBoxesGetTheExclamationIconAndTheProgramName)
{
    BoxSeen seen;
    EXPECT_EQ(ShowAndPress(Prompts::Buttons::Ok, Prompts::Icon::Default, QMessageBox::Ok, seen),
              Prompts::Answer::Ok);
    EXPECT_EQ(seen.caption, "Korlavo");
    EXPECT_EQ(seen.text, "本文");
    // With the default icon, an Ok box gets the warning icon.
    EXPECT_EQ(seen.icon, QMessageBox::Warning);

    EXPECT_EQ(
        ShowAndPress(Prompts::Buttons::OkCancel, Prompts::Icon::Default, QMessageBox::Cancel, seen),
        Prompts::Answer::Cancel);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_TRUE(seen.buttons.contains("キャンセル")) << seen.buttons.join(',').toStdString();
}

TEST(MessageBox, YesNoBoxesGetTheQuestionIconAndJapaneseButtons)
{
    BoxSeen seen;
    EXPECT_EQ(
        ShowAndPress(Prompts::Buttons::YesNoCancel, Prompts::Icon::Default, QMessageBox::No, seen),
        Prompts::Answer::No);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons.size(), 3);
    EXPECT_TRUE(seen.buttons.filter("はい").size() == 1) << seen.buttons.join(',').toStdString();
    EXPECT_TRUE(seen.buttons.filter("いいえ").size() == 1);

    EXPECT_EQ(ShowAndPress(Prompts::Buttons::YesNo, Prompts::Icon::Default, QMessageBox::Yes, seen),
              Prompts::Answer::Yes);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
}

TEST(MessageBox, NamedIconWins)
{
    BoxSeen seen;
    // A named Exclamation icon overrides the question icon that YesNo would otherwise get.
    ShowAndPress(Prompts::Buttons::YesNo, Prompts::Icon::Exclamation, QMessageBox::Yes, seen);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    ShowAndPress(Prompts::Buttons::Ok, Prompts::Icon::Question, QMessageBox::Ok, seen);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
}

} // namespace
