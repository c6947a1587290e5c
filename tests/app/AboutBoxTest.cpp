/*
 * Checks the about box: its title, version text, icon and default OK button, that its size is
 * fixed and every child lies inside it, and that each of three ways of closing it hides it.
 */
#include "CAboutDlg.h"
#include "QtPrinters.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(AboutBox, ShowsTheIconVersionAndDefaultOkButton)
{
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), "バージョン情報 Korlavo");
    EXPECT_EQ(about.findChild<QLabel *>("version")->text(), "Korlavo, Version 1.0");
    EXPECT_FALSE(about.findChild<QLabel *>("icon")->pixmap().isNull());
    auto *ok = about.findChild<QPushButton *>("ok");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    // Equal minimum and maximum sizes mean the box cannot be resized.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    // Every control lies inside the box.
    for (QWidget *child : about.findChildren<QWidget *>())
        EXPECT_TRUE(about.rect().contains(child->geometry())) << child->objectName().toStdString();
}

TEST(AboutBox, EndsWithOkEnterOrEscape)
{
    for (const auto &close : std::vector<std::function<void(CAboutDlg &)>>{
             [](CAboutDlg &d) {
                 QTest::mouseClick(d.findChild<QPushButton *>("ok"), Qt::LeftButton);
             },
             [](CAboutDlg &d) { QTest::keyClick(&d, Qt::Key_Return); },
             [](CAboutDlg &d) { QTest::keyClick(&d, Qt::Key_Escape); }}) {
        // A fresh dialog for each way of closing, so one close cannot hide the box used by the
        // next.
        CAboutDlg about;
        about.show();
        close(about);
        EXPECT_FALSE(about.isVisible());
    }
}

} // namespace
