/*
 * Saves and restores a recovery snapshot as a JSON document. The records are encoded with
 * WriteRecordFile and embedded as Base64, next to the document path, the data folder, the pending
 * form input and an optional file stamp. DecodeRecovery accepts only a document with the expected
 * format tag and version whose records parse completely. The other fields fall back to defaults
 * when they are absent. ReadRecoveryFile reads the whole file, up to kMaxRecoveryBytes, before
 * decoding.
 */
#include "RecoveryFile.h"

#include "FileBytes.h"
#include "RecordFileReader.h"
#include "RecordFileWriter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr char kFormat[] = "korlavo-recovery";
// Checked on decode: a document carrying any other version is refused.
constexpr int kVersion = 1;
// Far more than a hundred records take.
constexpr std::size_t kMaxRecoveryBytes = std::size_t{256} << 20;

// Stamps hold 64-bit numbers, which a JSON number cannot keep exactly.
QJsonArray StampJson(const FileStamp &stamp)
{
    // Writes each of the seven fields as a decimal string. Device and inode are cast to signed so
    // one loop covers them all; StampOf casts them back.
    QJsonArray fields;
    for (const auto value :
         {static_cast<std::int64_t>(stamp.device), static_cast<std::int64_t>(stamp.inode),
          stamp.size, stamp.modifiedSeconds, stamp.modifiedNanoseconds, stamp.changedSeconds,
          stamp.changedNanoseconds})
        fields.append(QString::number(value));
    return fields;
}

std::optional<FileStamp> StampOf(const QJsonValue &json)
{
    const QJsonArray fields = json.toArray();
    // Anything other than exactly seven strings, or a string that is not a whole number, yields no
    // stamp.
    if (fields.size() != 7)
        return std::nullopt;
    std::int64_t values[7];
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        values[i] = fields[i].toString().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    // The field order must match StampJson's.
    return FileStamp{static_cast<std::uint64_t>(values[0]),
                     static_cast<std::uint64_t>(values[1]),
                     values[2],
                     values[3],
                     values[4],
                     values[5],
                     values[6]};
}

} // namespace

QByteArray EncodeRecovery(const RecoverySnapshot &snapshot)
{
    const std::vector<std::uint8_t> records = WriteRecordFile(snapshot.records);
    QJsonArray texts;
    for (const std::string &text : snapshot.pending.texts)
        texts.append(QString::fromStdString(text));
    // Base64 is plain ASCII, so taking it through Latin-1 loses nothing.
    QJsonObject json{
        {"format", kFormat},
        {"version", kVersion},
        {"path", snapshot.path},
        {"dataFolder", snapshot.dataFolder},
        {"pendingRecord", snapshot.pending.record},
        {"pendingTexts", texts},
        {"records", QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(records.data()),
                                                   static_cast<qsizetype>(records.size()))
                                            .toBase64())},
    };
    if (snapshot.fileStamp)
        json.insert("fileStamp", StampJson(*snapshot.fileStamp));
    return QJsonDocument(json).toJson();
}

std::optional<RecoverySnapshot> DecodeRecovery(const QByteArray &bytes)
{
    // Input that is not a JSON object gives an empty object, which then fails the format check.
    const QJsonObject json = QJsonDocument::fromJson(bytes).object();
    if (json.value("format").toString() != kFormat || json.value("version").toInt() != kVersion)
        return std::nullopt;
    RecoverySnapshot snapshot;
    const QByteArray records = QByteArray::fromBase64(json.value("records").toString().toLatin1());
    // A partial read rejects the whole snapshot, even though its table has already been partly
    // filled.
    if (!ReadRecordFile({reinterpret_cast<const std::uint8_t *>(records.constData()),
                         static_cast<std::size_t>(records.size())},
                        snapshot.records)
             .Ok())
        return std::nullopt;
    snapshot.path = json.value("path").toString();
    snapshot.dataFolder = json.value("dataFolder").toString();
    // A stamp that is present but malformed leaves fileStamp empty instead of refusing the
    // snapshot.
    if (json.contains("fileStamp"))
        snapshot.fileStamp = StampOf(json.value("fileStamp"));
    // A missing pendingRecord gives -1, the same as when no input is pending.
    snapshot.pending.record = json.value("pendingRecord").toInt(-1);
    for (const QJsonValue &text : json.value("pendingTexts").toArray())
        snapshot.pending.texts.push_back(text.toString().toStdString());
    return snapshot;
}

std::optional<RecoverySnapshot> ReadRecoveryFile(const QString &path)
{
    std::vector<std::uint8_t> bytes;
    // Any read failure, a missing file included, yields no snapshot.
    if (ReadFileBytes(QFile::encodeName(path).toStdString(), kMaxRecoveryBytes, bytes))
        return std::nullopt;
    return DecodeRecovery(QByteArray(reinterpret_cast<const char *>(bytes.data()),
                                     static_cast<qsizetype>(bytes.size())));
}
