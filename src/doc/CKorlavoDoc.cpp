#include "CKorlavoDoc.h"

#include "CommandIds.h"
#include "FileError.h"
#include "Prompts.h"
#include "RecordFileDisk.h"
#include "ResourceStrings.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString ResourceText(int id)
{
    return QString::fromUtf8(ResourceString(id));
}

QString TemplateField(DocumentTemplateField field)
{
    return QString::fromUtf8(DocumentTemplateString(field));
}

// The file-type list, extension and default extension of the open and save dialogs.
Prompts::FileDialog RecordFileDialog(int titleId, const QString &proposedName)
{
    const QString extension = TemplateField(TEMPLATE_EXTENSION);
    return {ResourceText(titleId),
            {TemplateField(TEMPLATE_FILTER_NAME), ResourceText(IDS_ALL_FILES_FILTER)},
            extension.mid(1),
            proposedName};
}

// A file keeps being saved over itself only while it exists and is not read-only.
bool CanSaveOver(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() && file.isWritable() && (file.permissions() & QFile::WriteOwner);
}

} // namespace

Prompts::FileDialog RecordFileOpenDialog()
{
    return RecordFileDialog(IDS_OPEN_TITLE, QString());
}

CKorlavoDoc::OpenResult CKorlavoDoc::OnOpenDocument(const QString &path)
{
    const WaitCursor wait(m_prompts);
    const bool wasModified = IsModified();
    const std::string nativePath = QFile::encodeName(path).toStdString();
    const RecordFileLoad load = LoadRecordFileFromDisk(nativePath, path.toStdString(), *this);
    switch (load.outcome) {
    case RecordFileLoad::Outcome::Read:
    case RecordFileLoad::Outcome::Empty:
        SetModifiedFlag(false);
        return OpenResult::Opened;
    case RecordFileLoad::Outcome::NotOpened:
        m_prompts.MessageBox(QString::fromStdString(load.message), Prompts::Buttons::Ok);
        SetModifiedFlag(wasModified);
        return OpenResult::NotOpened;
    case RecordFileLoad::Outcome::ReadFailed:
        break;
    }
    m_prompts.MessageBox(QString::fromStdString(load.message), Prompts::Buttons::Ok);
    OnNewDocument();
    SetTitle(ResourceText(IDS_UNTITLED));
    return OpenResult::ReadFailed;
}

bool CKorlavoDoc::ConfirmSaveChanges()
{
    if (!IsModified())
        return true;
    QString name = PathName().isEmpty() ? Title() : FileTitle(PathName());
    if (name.isEmpty())
        name = ResourceText(IDS_UNTITLED);
    const QString question =
        QString::fromStdString(FormatResourceString(IDP_ASK_TO_SAVE, name.toStdString()));
    switch (m_prompts.MessageBox(question, Prompts::Buttons::YesNoCancel)) {
    case Prompts::Answer::Yes:
        return SaveRecordFile();
    case Prompts::Answer::No:
        return true;
    default:
        return false;
    }
}

bool CKorlavoDoc::SaveRecordFile()
{
    if (PathName().isEmpty() || !CanSaveOver(PathName()))
        return SaveRecordFileAs();
    if (!DoSave(PathName()))
        return false;
    SetPathName(PathName());
    return true;
}

bool CKorlavoDoc::SaveRecordFileAs()
{
    const QString proposed = PathName().isEmpty() ? UntitledName() : PathName();
    const std::optional<QString> chosen =
        m_prompts.SaveFileName(RecordFileDialog(IDS_SAVE_AS_TITLE, proposed));
    if (!chosen || !DoSave(*chosen))
        return false;
    SetPathName(*chosen);
    return true;
}

QString CKorlavoDoc::UntitledName() const
{
    QString name = Title();
    for (const QChar separator : {QChar(':'), QChar('/'), QChar('\\')}) {
        if (const qsizetype at = name.indexOf(separator); at >= 0)
            name.truncate(at);
    }
    return name + TemplateField(TEMPLATE_EXTENSION);
}

bool CKorlavoDoc::DoSave(const QString &path)
{
    const WaitCursor wait(m_prompts);
    // A read-only file cannot be opened for writing, and so is not replaced either.
    if (QFileInfo::exists(path) && !CanSaveOver(path)) {
        m_prompts.MessageBox(QString::fromStdString(FileErrorMessage(FileErrorCause::AccessDenied,
                                                                     path.toStdString())),
                             Prompts::Buttons::Ok);
        return false;
    }
    if (const auto failure = SaveRecordFileToDisk(QFile::encodeName(path).toStdString(),
                                                  path.toStdString(), *this)) {
        m_prompts.MessageBox(QString::fromStdString(failure->message), Prompts::Buttons::Ok);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}
