#pragma once

// The real prompts: modal QMessageBox and QFileDialog windows with the application's name as
// the boxes' caption, owned by the active window (the main window once it exists).

#include "Prompts.h"

class QtPrompts : public Prompts {
public:
    Answer MessageBox(const QString &text, Buttons buttons, Icon icon) override;
    std::optional<QString> OpenFileName(const FileDialog &dialog) override;
    QStringList OpenFileNames(const FileDialog &dialog) override;
    std::optional<QString> SaveFileName(const FileDialog &dialog) override;
    void SetWaitCursor(bool on) override;
};
