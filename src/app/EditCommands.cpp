/*
 * Keeps four edit actions bound to whichever QLineEdit of one window has the focus. The
 * constructor connects each action's trigger to an operation on that edit box and follows focus
 * and clipboard changes. OnFocusChanged moves the tracked box and its signal connections.
 * UpdateEnabled recomputes all four enabled states after every event that could change them.
 */
#include "EditCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

EditCommands::EditCommands(QWidget *window, QAction *undo, QAction *cut, QAction *copy,
                           QAction *paste)
    : QObject(window), m_window(window), m_undo(undo), m_cut(cut), m_copy(copy), m_paste(paste)
{
    // The edit box is looked up when the action fires, not when it is connected. With none
    // focused, the trigger only refreshes the states.
    const auto onEdit = [this](QAction *action, void (*operation)(QLineEdit &)) {
        connect(action, &QAction::triggered, this, [this, operation] {
            if (m_edit)
                operation(*m_edit);
            UpdateEnabled();
        });
    };
    onEdit(m_undo, [](QLineEdit &edit) { edit.undo(); });
    onEdit(m_cut, [](QLineEdit &edit) { edit.cut(); });
    onEdit(m_copy, [](QLineEdit &edit) { edit.copy(); });
    onEdit(m_paste, [](QLineEdit &edit) { edit.paste(); });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { OnFocusChanged(now); });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            &EditCommands::UpdateEnabled);
    // Sets the states at once for whatever already has the focus.
    OnFocusChanged(QApplication::focusWidget());
}

void EditCommands::OnFocusChanged(QWidget *now)
{
    // Focus in a menu or another window leaves the commands with the edit box they had.
    if (now && now->window() != m_window)
        return;
    // Drops the previous box's connections, so its selection or text changes no longer steer the
    // actions.
    if (m_edit)
        disconnect(m_edit, nullptr, this, nullptr);
    m_edit = qobject_cast<QLineEdit *>(now);
    if (m_edit) {
        connect(m_edit, &QLineEdit::selectionChanged, this, &EditCommands::UpdateEnabled);
        connect(m_edit, &QLineEdit::textChanged, this, &EditCommands::UpdateEnabled);
    }
    UpdateEnabled();
}

void EditCommands::UpdateEnabled()
{
    const bool writable = m_edit && !m_edit->isReadOnly();
    const bool selection = m_edit && m_edit->hasSelectedText();
    const QMimeData *clipboard = QApplication::clipboard()->mimeData();
    m_undo->setEnabled(writable && m_edit->isUndoAvailable());
    m_cut->setEnabled(writable && selection);
    m_copy->setEnabled(selection);
    m_paste->setEnabled(writable && clipboard && clipboard->hasText() &&
                        !clipboard->text().isEmpty());
}
