#pragma once

// What a recovery file holds: everything that unsaved work is, so a crash, a kill or a power cut
// loses none of it. The records go as the record file's own bytes; the rest beside them, in
// JSON. Qt Core.

#include "FileStamp.h"
#include "PendingEdits.h"
#include "ReelRecordTable.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct RecoverySnapshot {
    ReelRecordTable records;
    QString path;                       // the record file, empty for an untitled document
    QString dataFolder;                 // where pictures are kept relative to
    std::optional<FileStamp> fileStamp; // the record file as it was read or last saved
    PendingInput pending;
};

QByteArray EncodeRecovery(const RecoverySnapshot &snapshot);
// Nothing for bytes that are no recovery file, or whose records do not read.
std::optional<RecoverySnapshot> DecodeRecovery(const QByteArray &bytes);
// The recovery file at `path`, read as record files are (a regular file, bounded); nothing when
// it cannot be read or decoded.
std::optional<RecoverySnapshot> ReadRecoveryFile(const QString &path);
