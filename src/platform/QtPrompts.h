#pragma once

// The real prompts: modal QMessageBox windows with the application's name as caption, owned
// by the active window (the main window once it exists).

#include "Prompts.h"

class QtPrompts : public Prompts {
public:
    Answer MessageBox(const QString &text, Buttons buttons, Icon icon) override;
};
