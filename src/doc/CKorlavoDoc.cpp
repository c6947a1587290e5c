/*
 * Carries out the document's record changes and its file life cycle. Single-record edits go
 * through Changed, which ends any undoable addition, sets the modified flag and emits the specific
 * signal and then RecordsChanged; the constructor's own slots drop stale estimates on each of
 * those signals. AddRecords and UndoAddRecords emit directly, so the undo state survives their
 * signals. Opening reads into a copy and keeps it only on success, while saving runs
 * SaveRecordFile, then Save As where needed, then DoSave, which checks the file stamp from the
 * last read or write. Label part numbers and photo reviews are kept by resolved picture file.
 */
#include "CKorlavoDoc.h"

#include "AnsiText.h"
#include "CommandIds.h"
#include "FileError.h"
#include "PartNumber.h"
#include "PicturePath.h"
#include "PreviewPlacement.h"
#include "Prompts.h"
#include "RecordFileDisk.h"
#include "ResourceStrings.h"
#include "ResourceText.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

QString TemplateField(DocumentTemplateField field)
{
    return QString::fromUtf8(DocumentTemplateString(field));
}

// The file-type list, extension and default extension of the open and save dialogs.
Prompts::FileDialog RecordFileDialog(int titleId, const QString &proposedName)
{
    // The template extension starts with a character that the dialog's default extension leaves
    // out, while UntitledName appends it whole; ".abc", for example, gives "abc" here.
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
    // Both the general writable test and the owner's write bit must pass. A missing file gives
    // false, which sends SaveRecordFile to Save As.
    return file.exists() && file.isWritable() && (file.permissions() & QFile::WriteOwner);
}

} // namespace

Prompts::FileDialog RecordFileOpenDialog()
{
    return RecordFileDialog(IDS_OPEN_TITLE, QString());
}

CKorlavoDoc::CKorlavoDoc(Prompts &prompts) : m_prompts(prompts)
{
    // A first save gives an untitled document's pictures their folder; a later one keeps it.
    connect(this, &DocumentBase::PathNameSet, this, [this](const QString &path) {
        if (m_dataFolder.isEmpty())
            m_dataFolder = QString::fromStdString(FolderOfPath(path.toStdString()));
    });
    // Connected first, so that every reader of the estimates after a change finds them new.
    connect(this, &CKorlavoDoc::RecordChanged, this,
            [this](int index) { m_estimates.Forget(index); });
    // Insertions, removals, moves and resets shift which record sits at which index, so every
    // estimate is dropped, not only one.
    connect(this, &CKorlavoDoc::RecordsReset, this, [this] { m_estimates.ForgetAll(); });
    connect(this, &CKorlavoDoc::RecordsInserted, this, [this] { m_estimates.ForgetAll(); });
    connect(this, &CKorlavoDoc::RecordRemoved, this, [this] { m_estimates.ForgetAll(); });
    connect(this, &CKorlavoDoc::RecordMoved, this, [this] { m_estimates.ForgetAll(); });
}

// An untitled document has no folder until its first save.
void CKorlavoDoc::TakeDataFolderFromPath()
{
    m_dataFolder = QString::fromStdString(FolderOfPath(PathName().toStdString()));
}

QString CKorlavoDoc::PictureFile(int index) const
{
    // The index must be below the record count; the stored text is resolved by PictureFileOf.
    return PictureFileOf(m_records.m_image[index]);
}

QString CKorlavoDoc::PictureFileOf(const Text &storedPath) const
{
    // An empty stored path means no picture and gives an empty name before any folder is joined.
    if (storedPath.empty())
        return QString();
    return QString::fromStdString(
        ComposeImagePath(m_dataFolder.toStdString(), AnsiToQString(storedPath).toStdString()));
}

void CKorlavoDoc::RememberLabelPartNumber(const QString &pictureFile, const std::string &partNumber)
{
    // An empty key or value is ignored, so a label that read nothing keeps a part number read
    // earlier for the same photo.
    if (!pictureFile.isEmpty() && !partNumber.empty())
        m_labelPartNumbers[pictureFile] = partNumber;
}

std::string CKorlavoDoc::PartNumber(int index) const
{
    // The label read this session wins over the name. A record without a picture looks up an empty
    // key, which RememberLabelPartNumber never stores, so it falls through to its name.
    const auto read = m_labelPartNumbers.find(PictureFile(index));
    if (read != m_labelPartNumbers.end())
        return read->second;
    return PartNumberInName(AnsiToQString(m_records.m_name[index]).toStdString());
}

void CKorlavoDoc::RememberPhotoReview(const QString &pictureFile,
                                      const std::vector<PhotoReview> &review)
{
    // An empty list erases the entry rather than storing it. Either way, PhotoReviewOf then
    // returns the shared empty vector.
    if (review.empty())
        m_photoReviews.erase(pictureFile);
    else
        m_photoReviews[pictureFile] = review;
}

const std::vector<PhotoReview> &CKorlavoDoc::PhotoReviewOf(int index) const
{
    // A function-local static, so the returned reference stays valid for a record without reviews.
    static const std::vector<PhotoReview> none;
    const auto it = m_photoReviews.find(PictureFile(index));
    return it == m_photoReviews.end() ? none : it->second;
}

// Counted, the record has had its look.
void CKorlavoDoc::CountRecord(int index, const Text &name, const Text &remark,
                              const ReelRecordTable::Params &param)
{
    m_photoReviews.erase(PictureFile(index));
    m_records.m_name[index] = name;
    m_records.m_remark[index] = remark;
    m_records.m_param[index] = param;
    // Passes true: counting always marks the document modified, even when the values are the same
    // as before.
    Changed(true, &CKorlavoDoc::RecordChanged, index);
}

bool CKorlavoDoc::AddRecord()
{
    // At the cap nothing changes and no signal is emitted.
    if (m_records.m_count >= MAX_RECORDS)
        return false;
    ++m_records.m_count;
    // Passes false: a blank record does not by itself make the document modified, although Changed
    // keeps a flag that is already set.
    Changed(false, &CKorlavoDoc::RecordsInserted, m_records.m_count - 1, 1);
    return true;
}

bool CKorlavoDoc::HoldsOnlyTheNewRecord() const
{
    // The new record counts as untouched only in an unmodified document that was never read or
    // saved (no file stamp) and has no input waiting in the form.
    if (m_records.m_count != 1 || IsModified() || m_fileStamp ||
        (m_pendingEdits && m_pendingEdits->HasPendingEdits()))
        return false;
    // Each field is compared with a default table's first slot, so any typed name, remark, picture
    // or parameter makes the record the user's.
    const ReelRecordTable blank;
    return m_records.m_param[0] == blank.m_param[0] && m_records.m_name[0] == blank.m_name[0] &&
           m_records.m_image[0] == blank.m_image[0] && m_records.m_remark[0] == blank.m_remark[0];
}

int CKorlavoDoc::RoomForRecords() const
{
    // The untouched record's slot counts as free because AddRecords overwrites it; a document
    // holding only that record reports the whole MAX_RECORDS.
    return MAX_RECORDS - m_records.m_count + (HoldsOnlyTheNewRecord() ? 1 : 0);
}

CKorlavoDoc::AddedRecords CKorlavoDoc::AddRecords(const std::vector<NewRecord> &records)
{
    // An empty list never counts as replacing, so a call that adds nothing leaves the new record
    // in place.
    const bool replacing = !records.empty() && HoldsOnlyTheNewRecord();
    const int first = replacing ? 0 : m_records.m_count;
    const auto fill = [this](int slot, const NewRecord &record) {
        m_records.m_param[slot] = record.param;
        m_records.m_name[slot] = record.name;
        m_records.m_image[slot] = record.image;
        m_records.m_remark[slot] = record.remark;
    };
    auto next = records.begin();
    // The first incoming record overwrites slot 0. The rest are appended until AppendDefaultRecord
    // refuses, and records beyond the free slots are dropped without error.
    if (replacing)
        fill(0, *next++);
    for (; next != records.end() && m_records.AppendDefaultRecord(); ++next)
        fill(m_records.m_count - 1, *next);
    // Example: with 3 records and 5 given where only 2 fit, first is 3 and added is 2. When
    // replacing the lone new record with 3 given, first is 0 and added is 3.
    const int added = m_records.m_count - first;
    // Adding nothing emits nothing and leaves an earlier addition still undoable, since
    // m_lastAddition is untouched.
    if (added == 0)
        return {first, 0};
    // Known before the signals, so that what follows them may offer to take it back.
    const Addition addition{first, added, IsModified(), replacing};
    SetModifiedFlag(true);
    // Stored directly, without going through Changed, which would reset m_lastAddition before the
    // signals.
    m_lastAddition = addition;
    // Overwriting slot 0 changes an existing row, so the whole table is reported as reset rather
    // than as an insertion.
    if (replacing)
        emit RecordsReset();
    else
        emit RecordsInserted(first, added);
    emit RecordsChanged();
    return {first, added};
}

void CKorlavoDoc::UndoAddRecords()
{
    if (!m_lastAddition)
        return;
    // Cleared first, so one addition is undone only once.
    const Addition addition = *std::exchange(m_lastAddition, std::nullopt);
    if (addition.replacedNewRecord) {
        // Replacing happened only when the table held exactly one record, so everything past slot
        // 0 was added; it all goes, and slot 0 returns to blank.
        while (m_records.m_count > 1)
            m_records.RemoveRecord(m_records.m_count - 1);
        m_records.ResetSlot(0);
        emit RecordsReset();
    } else {
        // Removed from last to first, so each index still names an added record when it goes, and
        // each RecordRemoved matches the rows left at that moment.
        for (int index = addition.first + addition.count - 1; index >= addition.first; --index) {
            m_records.RemoveRecord(index);
            emit RecordRemoved(index);
        }
    }
    // DoSave sets modifiedBefore after a save, so undoing then leaves the document modified
    // against its file.
    SetModifiedFlag(addition.modifiedBefore);
    emit RecordsChanged();
}

CKorlavoDoc::RecordClip CKorlavoDoc::CopyRecord(int index) const
{
    // The remark and pan offsets are not in the clip, so a paste keeps the target's own.
    return {m_records.m_param[index], m_records.m_name[index], m_records.m_image[index]};
}

void CKorlavoDoc::PasteRecord(int index, const RecordClip &clip)
{
    m_records.m_param[index] = clip.param;
    m_records.m_name[index] = clip.name;
    m_records.m_image[index] = clip.image;
    Changed(true, &CKorlavoDoc::RecordChanged, index);
}

bool CKorlavoDoc::DeleteRecord(int index)
{
    // When RemoveRecord refuses, the flag is unchanged and nothing is emitted.
    if (!m_records.RemoveRecord(index))
        return false;
    Changed(true, &CKorlavoDoc::RecordRemoved, index);
    return true;
}

bool CKorlavoDoc::MoveRecordBy(int index, int step)
{
    if (!m_records.MoveRecord(index, step))
        return false;
    // Emitted only when MoveRecord accepted the step; index 2 with step -1, for example, reports 2
    // to 1.
    Changed(true, &CKorlavoDoc::RecordMoved, index, index + step);
    return true;
}

void CKorlavoDoc::ChoosePicture(int index, const Text &storedPath)
{
    m_records.m_image[index] = storedPath;
    Changed(true, &CKorlavoDoc::RecordChanged, index);
}

// A pan is saved with its record, so it modifies the document.
bool CKorlavoDoc::PanPicture(int index, PanDirection direction)
{
    const bool vertical = direction == PanDirection::Up || direction == PanDirection::Down;
    // Up and Down pan the vertical offset and Left and Right the horizontal; Up and Left raise it.
    double &offset = vertical ? m_records.m_offsetY[index] : m_records.m_offsetX[index];
    const bool raise = direction == PanDirection::Up || direction == PanDirection::Left;
    // The helper changes the offset in place through the reference; when it reports false, nothing
    // is marked or emitted.
    if (!(raise ? RaisePanOffset(offset) : LowerPanOffset(offset)))
        return false;
    Changed(true, &CKorlavoDoc::RecordChanged, index);
    return true;
}

CKorlavoDoc::OpenResult CKorlavoDoc::OnOpenDocument(const QString &path)
{
    // Read into a copy, so a file that fails part way leaves the records as they were.
    ReelRecordTable read = m_records;
    RecordFileLoad load;
    {
        // The wait cursor is scoped to the load alone, so a failure message shows the normal
        // cursor.
        const WaitCursor wait(m_prompts);
        load =
            LoadRecordFileFromDisk(QFile::encodeName(path).toStdString(), path.toStdString(), read);
    }
    if (!load.Ok()) {
        ReportFailure(load.message);
        // Only a file that could not be opened is NotOpened; every other load failure counts as
        // ReadFailed.
        return load.outcome == RecordFileLoad::Outcome::NotOpened ? OpenResult::NotOpened
                                                                  : OpenResult::ReadFailed;
    }
    // The order matters: the path is set before TakeDataFolderFromPath reads it, and Reset tells
    // the views last.
    m_records = read;
    SetModifiedFlag(false);
    m_fileStamp = load.stamp;
    SetPathName(path);
    TakeDataFolderFromPath();
    Reset();
    return OpenResult::Opened;
}

std::optional<RecoverySnapshot> CKorlavoDoc::UnsavedWork() const
{
    PendingInput pending;
    // Input still in the form counts as unsaved work, even in an unmodified document.
    if (m_pendingEdits && m_pendingEdits->HasPendingEdits())
        pending = m_pendingEdits->CurrentInput();
    if (!IsModified() && pending.texts.empty())
        return std::nullopt;
    return RecoverySnapshot{m_records, PathName(), m_dataFolder, m_fileStamp, pending};
}

void CKorlavoDoc::RestoreRecovered(const RecoverySnapshot &snapshot)
{
    m_records = snapshot.records;
    // An empty saved path means the work was untitled, so the document becomes untitled again.
    if (snapshot.path.isEmpty())
        MakeUntitled();
    else
        SetPathName(snapshot.path);
    // Set after MakeUntitled, which would otherwise replace it with the folder it takes from the
    // untitled path.
    m_dataFolder = snapshot.dataFolder;
    m_fileStamp = snapshot.fileStamp;
    // Always modified, since nothing restored from recovery is in a saved file.
    SetModifiedFlag(true);
    Reset();
}

void CKorlavoDoc::MakeUntitled()
{
    OnNewDocument();
    // With no stamp, MayReplaceOwnFile asks nothing, and HoldsOnlyTheNewRecord can hold again.
    m_fileStamp.reset();
    SetTitle(ResourceText(IDS_UNTITLED));
    TakeDataFolderFromPath();
    Reset();
}

void CKorlavoDoc::Reset()
{
    // A whole-table change ends undo of the last addition and forgets this session's photo
    // reviews; label part numbers are kept, since they are stored by photo.
    m_lastAddition.reset();
    m_photoReviews.clear();
    emit RecordsReset();
    emit RecordsChanged();
}

void CKorlavoDoc::LoadRecords(const ReelRecordTable &records)
{
    m_records = records;
    Reset();
}

bool CKorlavoDoc::ConfirmSaveChanges()
{
    const bool pending = m_pendingEdits && m_pendingEdits->HasPendingEdits();
    if (!IsModified() && !pending)
        return true;
    // A saved document is named by its file title and an untitled one by its title; an empty name
    // falls back to the untitled string.
    QString name = PathName().isEmpty() ? Title() : FileTitle(PathName());
    if (name.isEmpty())
        name = ResourceText(IDS_UNTITLED);
    const QString question =
        QString::fromStdString(FormatResourceString(IDP_ASK_TO_SAVE, name.toStdString()));
    switch (m_prompts.MessageBox(question, Prompts::Buttons::YesNoCancel)) {
    case Prompts::Answer::Yes:
        // Input that the form cannot store gives false, the same as Cancel, so the caller's close
        // or open does not go ahead.
        if (pending && !m_pendingEdits->StorePendingEdits())
            return false;
        return SaveRecordFile();
    case Prompts::Answer::No:
        return true;
    default:
        return false;
    }
}

bool CKorlavoDoc::SaveRecordFile()
{
    // A missing or read-only file leads to Save As rather than to a failure.
    if (PathName().isEmpty() || !CanSaveOver(PathName()))
        return SaveRecordFileAs();
    if (!DoSave(PathName()))
        return false;
    SetPathName(PathName());
    return true;
}

bool CKorlavoDoc::SaveRecordFileAs()
{
    // An untitled document proposes its title with the record extension; otherwise the current
    // path is proposed.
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
    // The title is cut at the first of each separator in turn, so "a:b/c" becomes "a" before the
    // extension is added.
    for (const QChar separator : {QChar(':'), QChar('/'), QChar('\\')}) {
        if (const qsizetype at = name.indexOf(separator); at >= 0)
            name.truncate(at);
    }
    return name + TemplateField(TEMPLATE_EXTENSION);
}

bool CKorlavoDoc::MayReplaceOwnFile()
{
    // Without a stamp there is nothing to compare with, so replacing is allowed without asking.
    if (!m_fileStamp)
        return true;
    const auto now = StampOfFile(QFile::encodeName(PathName()).toStdString());
    // A missing or unreadable file gives no stamp and so also leads to the question.
    if (now && now->SameContents(*m_fileStamp))
        return true;
    const QString question = QString::fromStdString(
        FormatResourceString(IDP_FILE_CHANGED_ON_DISK, PathName().toStdString()));
    return m_prompts.MessageBox(question, Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
}

bool CKorlavoDoc::DoSave(const QString &path)
{
    // A read-only file cannot be opened for writing, and so is not replaced either.
    if (QFileInfo::exists(path) && !CanSaveOver(path)) {
        ReportFailure(FileErrorMessage(FileErrorCause::AccessDenied, path.toStdString()));
        return false;
    }
    // The stamp check applies only to the document's own file; Save As to another path skips it.
    if (path == PathName() && !MayReplaceOwnFile())
        return false;
    FileStamp stamp;
    std::optional<RecordFileSaveFailure> failure;
    {
        const WaitCursor wait(m_prompts);
        // Replace overwrites a file that the checks above allowed, and the new stamp comes back
        // through `stamp`.
        failure = SaveRecordFileToDisk(QFile::encodeName(path).toStdString(), path.toStdString(),
                                       m_records, ExistingTarget::Replace, &stamp);
    }
    if (failure) {
        ReportFailure(failure->message);
        return false;
    }
    // The new stamp becomes what the next MayReplaceOwnFile compares against.
    m_fileStamp = stamp;
    SetModifiedFlag(false);
    // The file now holds the added records: without them the document differs from it.
    if (m_lastAddition)
        m_lastAddition->modifiedBefore = true;
    return true;
}

// Shown with the normal cursor: the wait is over once there is something to tell.
void CKorlavoDoc::ReportFailure(const std::string &message)
{
    m_prompts.MessageBox(QString::fromStdString(message), Prompts::Buttons::Ok);
}
