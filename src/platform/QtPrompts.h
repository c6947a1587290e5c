#pragma once

// The real prompts: modal QMessageBox windows with the application's name as caption.

#include "Prompts.h"

#include <QPointer>
#include <QWidget>

class QtPrompts : public Prompts {
public:
    // The window that owns the boxes; none before the main window exists.
    void SetOwner(QWidget *owner) { m_owner = owner; }

    Answer MessageBox(const QString &text, Buttons buttons, Icon icon) override;

private:
    QPointer<QWidget> m_owner;
};
