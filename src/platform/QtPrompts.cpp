/*
 * Implements Prompts with Qt's modal message box and file dialogs, each parented to the active
 * window and run with exec(), so each call returns only once the user answers. BoxIcon and
 * BoxButtons map the abstract icon and button sets onto Qt's. RunFileDialog fills one dialog from
 * a FileDialog request and returns its selection. The wait cursor uses Qt's override-cursor stack.
 */
#include "QtPrompts.h"

#include "ResourceStrings.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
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
    // Example: Default with YesNoCancel gives Question; Default with OkCancel gives Warning.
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

QStringList RunFileDialog(const Prompts::FileDialog &request, QFileDialog::FileMode mode,
                          QFileDialog::AcceptMode accept)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    dialog.setNameFilters(request.filters);
    // value(0) gives an empty filter when the list is empty, rather than reading out of range.
    dialog.selectNameFilter(request.filters.value(0));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty()) {
        const QFileInfo proposed(request.proposedName);
        // A bare file name keeps the dialog's own folder; a full path opens the dialog in that
        // path's folder and preselects only the name.
        if (proposed.isAbsolute())
            dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
    // A canceled dialog gives an empty list, which FirstOf turns into nothing.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

std::optional<QString> FirstOf(const QStringList &files)
{
    return files.isEmpty() ? std::nullopt : std::optional<QString>(files.front());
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
    // Any other result, Cancel included, counts as Cancel.
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> QtPrompts::OpenFileName(const FileDialog &dialog)
{
    return FirstOf(RunFileDialog(dialog, QFileDialog::ExistingFile, QFileDialog::AcceptOpen));
}

QStringList QtPrompts::OpenFileNames(const FileDialog &dialog)
{
    return RunFileDialog(dialog, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompts::SaveFileName(const FileDialog &dialog)
{
    // The dialog asks before replacing an existing file.
    return FirstOf(RunFileDialog(dialog, QFileDialog::AnyFile, QFileDialog::AcceptSave));
}

void QtPrompts::SetWaitCursor(bool on)
{
    // Each on pushes onto Qt's override-cursor stack and each off pops one, so calls must come in
    // pairs, as WaitCursor's constructor and destructor provide.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
