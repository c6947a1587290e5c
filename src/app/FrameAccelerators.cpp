/*
 * Turns the frame's accelerator keys into commands. The constructor parses the resource table into
 * key combinations and filters every event of the application. Find matches a key event against
 * the table. For widgets of the frame only, eventFilter claims the key and triggers the command's
 * action.
 */
#include "FrameAccelerators.h"

#include "MainFrameResource.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

FrameAccelerators::FrameAccelerators(QWidget *frame, std::function<QAction *(int)> commandAction)
    : QObject(frame), m_frame(frame), m_commandAction(std::move(commandAction))
{
    for (const AcceleratorResource &accelerator : MainAcceleratorResource()) {
        const QKeySequence keys = QKeySequence::fromString(QString::fromLatin1(accelerator.keys),
                                                           QKeySequence::PortableText);
        // Only the first combination of each key string is kept.
        m_accelerators.push_back({keys[0], accelerator.command});
    }
    qApp->installEventFilter(this);
}

const FrameAccelerators::Accelerator *FrameAccelerators::Find(QEvent *event) const
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return nullptr;
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    // Modifiers outside these four, such as the keypad one, are dropped, so they don't stop a
    // match.
    const Qt::KeyboardModifiers modifiers =
        keyEvent->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeyCombination pressed(modifiers, static_cast<Qt::Key>(keyEvent->key()));
    for (const Accelerator &accelerator : m_accelerators) {
        if (accelerator.keys == pressed)
            return &accelerator;
    }
    return nullptr;
}

bool FrameAccelerators::eventFilter(QObject *watched, QEvent *event)
{
    const Accelerator *accelerator = Find(event);
    if (!accelerator)
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_frame)
        return false;
    // Claim the key from the control's own shortcut handling, then take it as a command.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (QAction *action = m_commandAction(accelerator->command); action && action->isEnabled())
        action->trigger();
    // The key is swallowed even when the command has no action or its action is disabled.
    return true;
}
