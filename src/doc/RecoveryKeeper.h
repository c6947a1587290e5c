#pragma once

// Keeps this program's unsaved work in its recovery file: after a change, at most two seconds
// later and off the window's thread, the snapshot the program gives goes safely to
// <state folder>/<process>.recovery (mode 0600); with nothing unsaved the file goes. One keeper
// a program; the file is removed at a normal exit, and its writes are waited for when it goes.
// Qt Core.

#include "RecoveryFile.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <optional>

// A recovery file's name ends so.
inline constexpr char kRecoverySuffix[] = ".recovery";

// The recovery files in `folder` that programs no longer running left, newest first.
QStringList AbandonedRecoveryFiles(const QString &folder);

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // `snapshot` gives the work to keep, or nothing when all is saved.
    RecoveryKeeper(const QString &folder, std::function<std::optional<RecoverySnapshot>()> snapshot,
                   QObject *parent = nullptr);
    ~RecoveryKeeper() override;

    const QString &FilePath() const { return m_file; }
    // Something changed: the file follows within the delay.
    void Schedule();
    // The file follows now, on this thread: the session is being lost.
    void WriteNow();
    // The program ends normally: the file goes.
    void Discard();

    static constexpr int kDelayMs = 1000;

private:
    void Keep(const std::optional<RecoverySnapshot> &snapshot) const;

    QString m_file;
    std::function<std::optional<RecoverySnapshot>()> m_snapshot;
    QTimer m_timer;
    QThreadPool m_writer;
};
