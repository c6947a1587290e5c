#pragma once

// ファイル > 写真から追加: one record per photo, measured, named and counted by krlv-photo outside
// the window's process, under a progress dialog that names the photo worked on and can be
// cancelled. What is done when the work ends or is cancelled goes into the document as one
// change, each record's reasons for a look with it. Photos beyond the record file's room are
// refused before any work.

#include "CKorlavoDoc.h"
#include "PhotoBatchReader.h"

#include <QObject>
#include <QStringList>

#include <vector>

class QProgressDialog;
class QWidget;

class PhotoAddition : public QObject {
    Q_OBJECT
public:
    // The progress dialog is `window`'s.
    PhotoAddition(CKorlavoDoc &document, QWidget *window);

    // Starts on `photos`, taking `fallback` for parts without settings; false, having told the
    // user why where there is a reason to tell, when nothing is started.
    bool Start(const QStringList &photos, const ReelRecordTable::Params &fallback);
    bool Running() const { return m_progress != nullptr; }
    QProgressDialog *Progress() const { return m_progress; }
    // The helper to run, krlv-photo unless a test says otherwise.
    void SetProgram(const QString &program) { m_reader->SetProgram(program); }

signals:
    // Records `first` to `first + count - 1` were added; none when `count` is 0.
    void Added(int first, int count);

private:
    void Tell(const QString &message) const;
    void Take(int index, const ReelRecordTable::Params &params, const QString &name,
              const std::vector<PhotoReview> &review);
    void Finish();

    CKorlavoDoc &m_document;
    QWidget *m_window;
    PhotoBatchReader *m_reader;
    QProgressDialog *m_progress = nullptr; // while running
    QStringList m_photos;
    std::vector<Text> m_stored; // each photo's path as its record keeps it
    ReelRecordTable::Params m_fallback{};
    std::vector<CKorlavoDoc::NewRecord> m_done;
};
