#pragma once

// The one document: the reel record table with the document's path, title and modified flag.
// Created at start-up and kept until exit; File > New and File > Open reuse it. It reads and
// writes its record file, asks about unsaved changes and reports every failure through the
// prompts it is given. Its table is its own: others read it through Records() and change it
// through the operations below, each of which says what changed.

#include "ChipEstimate.h"
#include "DocumentBase.h"
#include "FileStamp.h"
#include "PendingEdits.h"
#include "PhotoReview.h"
#include "Prompts.h"
#include "RecordEstimates.h"
#include "RecoveryFile.h"
#include "ReelRecordTable.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class CKorlavoDoc : public DocumentBase {
    Q_OBJECT
public:
    explicit CKorlavoDoc(Prompts &prompts);

    const ReelRecordTable &Records() const { return m_records; }
    // Each record's estimate, worked out once after each change of the record.
    const RecordEstimates &Estimates() const { return m_estimates; }
    const ReelEstimate &Estimate(int index) const { return m_estimates[index]; }

    enum class OpenResult {
        Opened,
        NotOpened,  // the file could not be opened
        ReadFailed, // the file is no record file, or ends early
    };
    // Reads the record file at the absolute `path` into the table; a failure has been reported
    // and changed nothing, records and modified flag included. On success the document is
    // clean and belongs to `path`, its data folder that file's.
    OpenResult OnOpenDocument(const QString &path);

    // Untitled and clean, without a data folder, as New leaves it; the records stay as they are.
    void MakeUntitled();

    // Where input not yet stored in the records waits; null for none.
    void SetPendingEdits(PendingEdits *edits) { m_pendingEdits = edits; }

    // Asks whether to save a modified document, or one whose form holds input not yet stored;
    // false when the user cancels. Yes stores that input before saving; input that describes
    // no reel is refused, and so is the save.
    bool ConfirmSaveChanges();
    // Save: to the document's file where it can, else as Save As. False on failure or cancel.
    bool SaveRecordFile();
    // Save As: the save dialog, then the write; false on failure or cancel.
    bool SaveRecordFileAs();

    // Everything a save would keep that is not saved yet, input waiting in the form included;
    // nothing when all is saved.
    std::optional<RecoverySnapshot> UnsavedWork() const;
    // The work a recovery file kept becomes the document: named after its file if it had one,
    // and modified, since none of it is saved. The caller attaches it.
    void RestoreRecovered(const RecoverySnapshot &snapshot);

    // The prompts the document reports through; the form asks its picture dialog there too.
    Prompts &UserPrompts() const { return m_prompts; }

    // The operations that change the records, the only ones. Each marks the document modified
    // where the change is saved with it (an added record is not, until it is counted), emits
    // the signal that says what changed, then RecordsChanged; one that changes nothing does
    // none of it.
    void CountRecord(int index, const Text &name, const Text &remark,
                     const ReelRecordTable::Params &param);
    bool AddRecord();
    struct RecordClip {
        ReelRecordTable::Params param{};
        Text name;
        Text image;
    };
    RecordClip CopyRecord(int index) const;
    // Records made elsewhere, from photos say, added at the end as one change, as many as there
    // are free slots. An untitled document that still holds only the record New gave it, nothing
    // typed into it, takes them in that record's place: it was never the user's, and its count
    // would join the totals.
    struct NewRecord {
        ReelRecordTable::Params param{};
        Text name;
        Text image;
        Text remark;
    };
    struct AddedRecords {
        int first = 0;
        int count = 0;
    };
    AddedRecords AddRecords(const std::vector<NewRecord> &records);
    // How many records AddRecords would take.
    int RoomForRecords() const;
    // While the last change of the records is an AddRecords, it can be taken back as one: the
    // records it added go, the record they replaced comes back, and the document is as modified
    // as before unless a save came between.
    bool CanUndoAddRecords() const { return m_lastAddition.has_value(); }
    void UndoAddRecords();
    void PasteRecord(int index, const RecordClip &clip);
    bool DeleteRecord(int index);
    bool MoveRecordBy(int index, int step);
    void ChoosePicture(int index, const Text &storedPath);
    enum class PanDirection { Up, Down, Left, Right };
    bool PanPicture(int index, PanDirection direction);

    // The records of another source become the document's, as an open makes them; the modified
    // flag, the path and the data folder stay as they are.
    void LoadRecords(const ReelRecordTable &records);

    // The folder pictures are kept relative to: the record file's folder once the document
    // is attached, or once a first save gives an untitled document one. Empty until then.
    const QString &DataFolder() const { return m_dataFolder; }
    // The file to load for record `index`'s picture; empty when it has none.
    QString PictureFile(int index) const;
    // The file to load for a record that stores `storedPath`; empty for an empty one.
    QString PictureFileOf(const Text &storedPath) const;

    // The part number read from the label on the photo `pictureFile` this session. Kept by
    // photo, not by record, so that records moved or removed meanwhile never take another's; not
    // saved, and no change to the records.
    void RememberLabelPartNumber(const QString &pictureFile, const std::string &partNumber);
    // Record `index`'s part number, as its label's code carries it: the one read from the label
    // on its photo this session, else the one its name holds (PartNumberInName), else empty.
    std::string PartNumber(int index) const;

    // Why the record made from the photo `pictureFile` this session wants a look. Kept by photo
    // like the label's part number, not saved, and no change to the records; counting a record
    // forgets its reasons, a new or opened document all.
    void RememberPhotoReview(const QString &pictureFile, const std::vector<PhotoReview> &review);
    const std::vector<PhotoReview> &PhotoReviewOf(int index) const;

signals:
    // The records were replaced as a whole: a new or opened file, recovered work.
    void RecordsReset();
    void RecordChanged(int index);
    void RecordsInserted(int first, int count);
    void RecordRemoved(int index);
    // Record `from` is now at `to`, and the one that was at `to` at `from`.
    void RecordMoved(int from, int to);
    // After each of the above: for everything that only needs to know that something changed.
    void RecordsChanged();

private:
    // The name the save dialog proposes for an untitled document.
    QString UntitledName() const;

    // The write stage: the records in use go safely to `path`; false after reporting a failure
    // or when the user keeps a file that another program changed.
    bool DoSave(const QString &path);
    // Whether the document's own file is still as it was read or last saved, or the user lets
    // it be replaced anyway.
    bool MayReplaceOwnFile();
    void ReportFailure(const std::string &message);
    void TakeDataFolderFromPath();
    void Reset();
    // Marks the document modified where the change is saved, emits `what` with `arguments`, then
    // RecordsChanged.
    template <typename... Arguments>
    void Changed(bool modifies, void (CKorlavoDoc::*what)(Arguments...), Arguments... arguments)
    {
        m_lastAddition.reset();
        SetModifiedFlag(modifies || IsModified());
        (this->*what)(arguments...);
        emit RecordsChanged();
    }

    Prompts &m_prompts;
    ReelRecordTable m_records;
    RecordEstimates m_estimates{m_records};
    QString m_dataFolder;
    std::map<QString, std::string> m_labelPartNumbers;          // by picture file
    std::map<QString, std::vector<PhotoReview>> m_photoReviews; // by picture file
    struct Addition {
        int first;
        int count;
        bool modifiedBefore;
        bool replacedNewRecord;
    };
    bool HoldsOnlyTheNewRecord() const;
    std::optional<Addition> m_lastAddition;
    PendingEdits *m_pendingEdits = nullptr;
    // The document's file as it was read or last saved; nothing for an untitled document.
    std::optional<FileStamp> m_fileStamp;
};

// The open dialog: its title, the record files' type list and default extension.
Prompts::FileDialog RecordFileOpenDialog();
