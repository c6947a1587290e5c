#pragma once

// The real main frame and form on a fresh untitled document, with helpers that drive the form
// as a user does: clicks, typed keys, list entries.

#include "CKorlavoDoc.h"
#include "CKorlavoView.h"
#include "CMainFrame.h"
#include "FormResource.h"
#include "QtPrinters.h"
#include "ScriptedPrompts.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

class FormTest : public testing::Test {
protected:
    FormTest() : frame(document)
    {
        document.MakeUntitled();
        view().OnInitialUpdate(&document);
        frame.show();
    }

    CKorlavoView &view() const { return *frame.View(); }

    template <typename T = QLineEdit> T *control(int id) const
    {
        return qobject_cast<T *>(view().Control(id));
    }

    QListWidget *list() const { return control<QListWidget>(IDC_RECORD_LIST); }

    QStringList listEntries() const
    {
        QStringList entries;
        for (int i = 0; i < list()->count(); ++i)
            entries << list()->item(i)->text();
        return entries;
    }

    void click(int id) const { QTest::mouseClick(control<QPushButton>(id), Qt::LeftButton); }

    void selectRecord(int index) const
    {
        list()->scrollToItem(list()->item(index));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(list()->item(index)).center());
    }

    // Replaces the edit's text by typing, as a user would; Japanese text arrives as an input
    // method commits it.
    void type(int id, const QString &text) const
    {
        QLineEdit *edit = control(id);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(edit, text);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(edit, &commit);
        }
    }

    QString text(int id) const { return control(id)->text(); }

    ScriptedPrompts prompts;
    CKorlavoDoc document{prompts};
    CMainFrame frame;
};
