#pragma once

// Prompts for tests: records every box and dialog and answers from a script. Message boxes
// answer OK or Cancel when their script has run out, file dialogs cancel.

#include "Prompts.h"

#include <QStringList>

#include <deque>
#include <vector>

class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        QString text;
        Buttons buttons;
        Icon icon;
        int waitCursorDepth; // the wait cursor's nesting while the box was shown
    };
    struct DialogShown {
        bool save;
        FileDialog dialog;
    };

    std::deque<Answer> answers;
    std::vector<Shown> shown;
    std::deque<std::optional<QString>> fileNames;
    // What dialogs choosing several files answer in turn; an empty list cancels.
    std::deque<QStringList> fileLists;
    std::vector<DialogShown> dialogs;
    int waitCursorDepth = 0;
    int waitCursorShown = 0;

    Answer MessageBox(const QString &text, Buttons buttons, Icon icon) override
    {
        shown.push_back({text, buttons, icon, waitCursorDepth});
        if (!answers.empty()) {
            const Answer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }

    std::optional<QString> OpenFileName(const FileDialog &dialog) override
    {
        return NextFileName(false, dialog);
    }

    QStringList OpenFileNames(const FileDialog &dialog) override
    {
        dialogs.push_back({false, dialog});
        if (fileLists.empty())
            return {};
        const QStringList names = fileLists.front();
        fileLists.pop_front();
        return names;
    }

    std::optional<QString> SaveFileName(const FileDialog &dialog) override
    {
        return NextFileName(true, dialog);
    }

    void SetWaitCursor(bool on) override
    {
        waitCursorDepth += on ? 1 : -1;
        waitCursorShown += on ? 1 : 0;
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const auto &box : shown)
            texts << box.text;
        return texts;
    }

private:
    std::optional<QString> NextFileName(bool save, const FileDialog &dialog)
    {
        dialogs.push_back({save, dialog});
        if (fileNames.empty())
            return std::nullopt;
        const std::optional<QString> name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};
