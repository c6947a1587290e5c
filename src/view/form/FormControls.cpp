/*
 * Creates each control of the form resource on the form widget, in resource order, and returns the
 * numbered ones keyed by number. The view's factory is asked first for every control number; only
 * where it returns null does CreateControl build a standard widget from the control's kind and
 * style bits. Geometry comes from dialog units through DialogUnits, while stacking and the tab
 * chain both follow resource order.
 */
#include "FormControls.h"

#include "DialogUnits.h"
#include "FormResource.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Only the style bits that matter for each kind are read: centring for texts and group boxes,
// right alignment and read-only for edits, the vertical scroll bar for lists.
QWidget *CreateControl(const ControlResource &control, QWidget *form)
{
    const QString text = QString::fromUtf8(control.text);
    const bool centred = control.style & STYLE_CENTER;
    switch (control.kind) {
    case ControlKind::Text: {
        auto *label = new QLabel(text, form);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        return label;
    }
    case ControlKind::Edit: {
        auto *edit = new QLineEdit(text, form);
        edit->setAlignment(control.style & STYLE_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
        edit->setReadOnly(control.style & STYLE_READONLY);
        return edit;
    }
    case ControlKind::Button: {
        auto *button = new QPushButton(text, form);
        // Without auto-default the button never becomes the default button when it takes the
        // focus.
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, form);
    case ControlKind::GroupBox: {
        auto *group = new QGroupBox(text, form);
        group->setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
        return group;
    }
    case ControlKind::BlackFrame: {
        auto *frame = new QFrame(form);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        frame->setPalette(palette);
        return frame;
    }
    case ControlKind::ListBox: {
        auto *list = new QListWidget(form);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setVerticalScrollBarPolicy(control.style & STYLE_VSCROLL ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return list;
    }
    }
    // A kind outside the switch gives no widget.
    return nullptr;
}

} // namespace

std::map<int, QWidget *> CreateFormControls(QWidget *form, const DialogUnits &units,
                                            const OwnControlFactory &ownControl)
{
    std::map<int, QWidget *> controls;
    QWidget *previousTabStop = nullptr;
    for (const ControlResource &control : FormResource()) {
        QWidget *widget = ownControl(control.id, form);
        const bool own = widget != nullptr;
        if (!own)
            widget = CreateControl(control, form);
        widget->setGeometry(units.ToPixels(control.x, control.y, control.width, control.height));
        // Each new widget goes to the bottom of the stack, so after the loop a control made
        // earlier lies above every later one.
        widget->lower();
        // Texts, the group box and the frame lie above later controls inside them; as on
        // Windows, clicks pass through them to those controls. A control of the view's own
        // handles its clicks itself.
        if (!own && (control.kind == ControlKind::Text || control.kind == ControlKind::GroupBox ||
                     control.kind == ControlKind::BlackFrame))
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Tab stops are chained in the order they are met, each after the previous tab stop; every
        // other control takes no focus at all.
        if (control.style & STYLE_TABSTOP) {
            widget->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop)
                QWidget::setTabOrder(previousTabStop, widget);
            previousTabStop = widget;
        } else {
            widget->setFocusPolicy(Qt::NoFocus);
        }
        // Controls numbered IDC_STATIC are neither named nor returned; the others are named by
        // their number, and a number used twice keeps only the widget made last.
        if (control.id != IDC_STATIC) {
            widget->setObjectName(QString::number(control.id));
            controls[control.id] = widget;
        }
    }
    return controls;
}
