#pragma once

// Reading the codes on a record's photo in a child process, krlv-photo, held to 10 s and 1 GiB:
// the decoding library reads untrusted photos, and whatever it does there (an assertion, a
// crash, a search without end) ends the child, never the window. Finished follows on the
// caller's thread. One reading at a time; the child is ended when the object goes.

#include "LabelCodes.h"

#include <QObject>
#include <QString>

#include <vector>

class QProcess;
class QTimer;

class LabelReader : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Read,   // `codes` holds what was found, maybe nothing
        Failed, // the reading ended abnormally: a crash, an abort, the time or memory limit
    };

    explicit LabelReader(QObject *parent = nullptr);
    ~LabelReader() override;

    // Starts reading the photo at `path`; false while a reading is under way.
    bool Read(const QString &path);
    bool Busy() const;
    // The helper to run, krlv-photo unless a test says otherwise.
    void SetProgram(const QString &program) { m_program = program; }

signals:
    void Finished(const std::vector<LabelCode> &codes, LabelReader::Outcome outcome);

private:
    void OnChildFinished();

    QString m_program;
    QProcess *m_child = nullptr;
    QTimer *m_timeLimit;
};
