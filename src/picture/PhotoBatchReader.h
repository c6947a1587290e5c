#pragma once

// Records made of photos in a child process, krlv-photo's `photos --stream`: it works on all
// cores and decodes untrusted photos, so whatever a decoder does ends the child, never the
// window. Each photo's values follow on the caller's thread as they come, in photo order. A child
// that ends abnormally or stays silent too long has its first unfinished photo given up and is
// started again on the rest. One batch at a time; the child is ended when the object goes.

#include "PhotoStreamLine.h"

#include <QObject>
#include <QStringList>

class QProcess;
class QTimer;

class PhotoBatchReader : public QObject {
    Q_OBJECT
public:
    struct Request {
        QStringList photos;                 // absolute paths
        QString partsFile;                  // empty for none
        ReelRecordTable::Params fallback{}; // for parts without settings; a NaN leaves it out
    };

    explicit PhotoBatchReader(QObject *parent = nullptr);
    ~PhotoBatchReader() override;

    void Start(const Request &request);
    // Ends the child; Finished follows at once, with the photos not done left out.
    void Cancel();
    // The helper to run, krlv-photo unless a test says otherwise.
    void SetProgram(const QString &program) { m_program = program; }

signals:
    // Photo `index` is the first not yet done.
    void Working(int index);
    void PhotoRead(int index, const PhotoStreamLine &line);
    // The reading of photo `index` ended abnormally.
    void PhotoFailed(int index);
    void Finished();

private:
    void StartChild();
    void ReadLines();
    void OnChildFinished();
    void EndChild();

    QString m_program;
    Request m_request;
    int m_next = 0; // the first photo not yet done
    QProcess *m_child = nullptr;
    QTimer *m_silence;
};
