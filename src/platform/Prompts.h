#pragma once

// Everything the document lifecycle shows the user goes through this interface: message
// boxes, the open and save dialogs and the wait cursor. Tests put a scripted fake in its
// place that reads the texts and answers as a user would.

#include <QString>
#include <QStringList>

#include <optional>

class Prompts {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    // Default: exclamation for OK and OK-Cancel boxes, question for Yes-No(-Cancel) boxes.
    enum class Icon { Default, Exclamation, Question };
    enum class Answer { Ok, Cancel, Yes, No };

    struct FileDialog {
        QString title;
        QStringList filters;   // "Name (*.ext)"; the first one is selected
        QString defaultSuffix; // appended to a name typed without one
        QString proposedName;  // a file name or a full path
    };

    virtual ~Prompts() = default;
    virtual Answer MessageBox(const QString &text, Buttons buttons, Icon icon = Icon::Default) = 0;
    // The chosen file, which exists; nothing when the user cancels.
    virtual std::optional<QString> OpenFileName(const FileDialog &dialog) = 0;
    // The chosen files, which exist, in the order the dialog lists them; none when the user
    // cancels.
    virtual QStringList OpenFileNames(const FileDialog &dialog) = 0;
    // The chosen file, in an existing folder, replacing an existing file only when the user
    // said so; nothing when the user cancels.
    virtual std::optional<QString> SaveFileName(const FileDialog &dialog) = 0;
    virtual void SetWaitCursor(bool on) = 0;
};

// The wait cursor for as long as reading or writing lasts.
class WaitCursor {
public:
    explicit WaitCursor(Prompts &prompts);
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    Prompts &m_prompts;
};
