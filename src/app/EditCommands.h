#pragma once

// Undo, Cut, Copy and Paste of the Edit menu, their keys and the toolbar act on the edit box of
// the main window that has the focus. Each is enabled exactly while that edit box can do it: a
// selection to cut or copy, text on the clipboard to paste, an edit to undo; with no edit box
// focused all four are disabled.

#include <QObject>
#include <QPointer>

class QAction;
class QLineEdit;
class QWidget;

class EditCommands : public QObject {
public:
    // The actions belong to the frame `window`; their triggers are connected here.
    EditCommands(QWidget *window, QAction *undo, QAction *cut, QAction *copy, QAction *paste);

private:
    void OnFocusChanged(QWidget *now);
    void UpdateEnabled();

    QWidget *m_window;
    QAction *m_undo;
    QAction *m_cut;
    QAction *m_copy;
    QAction *m_paste;
    QPointer<QLineEdit> m_edit;
};
