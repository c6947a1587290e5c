#pragma once

// The frame's accelerator table: its keys are translated into commands before any control of
// the window sees them, so Ctrl+C in an edit box becomes the Copy command, which copies from
// the edit box that has the focus.

#include <QKeyCombination>
#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QWidget;

class FrameAccelerators : public QObject {
public:
    // `commandAction` gives the action of a command number, or none for a command no one handles.
    FrameAccelerators(QWidget *frame, std::function<QAction *(int)> commandAction);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Accelerator {
        QKeyCombination keys;
        int command;
    };

    const Accelerator *Find(QEvent *event) const;

    QWidget *m_frame;
    std::function<QAction *(int)> m_commandAction;
    std::vector<Accelerator> m_accelerators;
};
