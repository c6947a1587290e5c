#include "QtPrompts.h"

#include "ResourceStrings.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon BoxIcon(Prompts::Buttons buttons, Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Exclamation:
        return QMessageBox::Warning;
    case Prompts::Icon::Question:
        return QMessageBox::Question;
    case Prompts::Icon::Default:
        break;
    }
    const bool yesNo =
        buttons == Prompts::Buttons::YesNo || buttons == Prompts::Buttons::YesNoCancel;
    return yesNo ? QMessageBox::Question : QMessageBox::Warning;
}

QMessageBox::StandardButtons BoxButtons(Prompts::Buttons buttons)
{
    switch (buttons) {
    case Prompts::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompts::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompts::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompts::Buttons::YesNoCancel:
        break;
    }
    return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
}

} // namespace

Prompts::Answer QtPrompts::MessageBox(const QString &text, Buttons buttons, Icon icon)
{
    QMessageBox box(BoxIcon(buttons, icon), QString::fromUtf8(ResourceString(IDS_APP_TITLE)), text,
                    BoxButtons(buttons), QApplication::activeWindow());
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}
