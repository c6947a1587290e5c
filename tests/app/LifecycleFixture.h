/*
 * Fixture for whole-application tests. Each test starts with a cleared settings store, an
 * application started with no arguments over scripted prompts, and a temporary folder for record
 * files. Helpers reach the document and frame through the application. They write record files
 * with the program's own writer and act as a user would: triggering command actions, clicking view
 * buttons, editing the name field and reading the record and recent-file lists. The destructor
 * hides the frame before calling ExitInstance.
 */
#pragma once

// The program started without arguments on a fresh settings store, a temporary folder for
// record files, and helpers that make record files and act as a user does.

#include "CKorlavoApp.h"
#include "CKorlavoDoc.h"
#include "CKorlavoView.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "FormResource.h"
#include "QtPrinters.h"
#include "RecordFileWriter.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

class Lifecycle : public testing::Test {
protected:
    Lifecycle()
    {
        // Cleared before InitInstance, so nothing stored by earlier tests can change how the
        // program starts.
        OpenAppSettings()->clear();
        EXPECT_TRUE(app.InitInstance({}));
    }
    ~Lifecycle() override
    {
        // The frame may be absent if start-up failed, so it is checked before hiding.
        if (app.MainFrame())
            app.MainFrame()->hide();
        app.ExitInstance();
    }

    CKorlavoDoc &doc() const { return *app.Document(); }
    CMainFrame &frame() const { return *app.MainFrame(); }
    QString Caption() const { return frame().windowTitle(); }
    QString Path(const QString &name) const { return folder.filePath(name); }

    // A record file whose records carry `names` and otherwise the defaults.
    QString MakeRecordFile(const QString &name, const QStringList &names) const
    {
        ReelRecordTable table;
        // Only the names are set. Every other field keeps the table's default values.
        table.m_count = static_cast<int>(names.size());
        for (int i = 0; i < table.m_count; ++i)
            table.m_name[i] = names[i].toStdString();
        const auto bytes = WriteRecordFile(table);
        // The writer's byte buffer is copied into a QByteArray by reinterpreting its bytes as
        // chars.
        return MakeFile(name, QByteArray(reinterpret_cast<const char *>(bytes.data()),
                                         static_cast<qsizetype>(bytes.size())));
    }

    QString MakeFile(const QString &name, const QByteArray &bytes) const
    {
        // Creates any subfolders in the name first, so nested paths can be written.
        QDir().mkpath(QFileInfo(Path(name)).path());
        QFile file(Path(name));
        // The file closes when it goes out of scope at return, so callers get a path to complete
        // bytes.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }

    static QByteArray ReadAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void Trigger(int command) const { frame().CommandAction(command)->trigger(); }

    void Click(int id) const
    {
        // A real mouse click, so the button's clicked handling runs as it does for the user. The
        // control must be a push button, or the cast yields null.
        QTest::mouseClick(qobject_cast<QPushButton *>(frame().View()->Control(id)), Qt::LeftButton);
    }

    // Types a name and presses the count button: the document is then modified.
    void EditRecord(const QString &name) const
    {
        qobject_cast<QLineEdit *>(frame().View()->Control(IDC_NAME))->setText(name);
        Click(IDC_COUNT);
    }

    QStringList ListEntries() const
    {
        auto *list = qobject_cast<QListWidget *>(frame().View()->Control(IDC_RECORD_LIST));
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        return entries;
    }

    QStringList RecentEntries() const
    {
        QStringList entries;
        // Empty slots in the recent-file list are dropped, so the result holds only the names
        // present, in list order.
        for (const QString &entry : app.RecentFiles()->Entries()) {
            if (!entry.isEmpty())
                entries << entry;
        }
        return entries;
    }

    QTemporaryDir folder;
    ScriptedPrompts prompts;
    // Declared after prompts because it is built with them, and members are built in declaration
    // order.
    CKorlavoApp app{prompts};
};
