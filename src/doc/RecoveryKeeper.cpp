#include "RecoveryKeeper.h"

#include "ProcessIdentity.h"
#include "SafeFileWrite.h"

#include <QDir>
#include <QFile>

namespace {

// Writes `bytes` to `path`, which a first write makes private; a later one keeps its mode.
void WritePrivately(const QString &path, const QByteArray &bytes)
{
    QFile created(path);
    if (created.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        created.close();
    WriteFileSafely(QFile::encodeName(path).toStdString(),
                    {reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                     static_cast<std::size_t>(bytes.size())});
}

} // namespace

QStringList AbandonedRecoveryFiles(const QString &folder)
{
    QStringList files;
    const QFileInfoList found =
        QDir(folder).entryInfoList({QStringLiteral("*") + kRecoverySuffix},
                                   QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Time);
    for (const QFileInfo &file : found) {
        if (!ProcessIdentityRuns(file.completeBaseName().toStdString()))
            files << file.filePath();
    }
    return files;
}

RecoveryKeeper::RecoveryKeeper(const QString &folder,
                               std::function<std::optional<RecoverySnapshot>()> snapshot,
                               QObject *parent)
    : QObject(parent),
      m_file(folder + '/' + QString::fromStdString(CurrentProcessIdentity()) + kRecoverySuffix),
      m_snapshot(std::move(snapshot))
{
    // One writer, so the file's writes and its removal happen in the order they were asked.
    m_writer.setMaxThreadCount(1);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this,
            [this] { m_writer.start([this, snapshot = m_snapshot()] { Keep(snapshot); }); });
}

RecoveryKeeper::~RecoveryKeeper()
{
    m_writer.waitForDone();
}

void RecoveryKeeper::Schedule()
{
    // Not started again while armed: steady typing must not put the write off for ever.
    if (!m_timer.isActive())
        m_timer.start();
}

void RecoveryKeeper::WriteNow()
{
    m_timer.stop();
    m_writer.waitForDone();
    Keep(m_snapshot());
}

void RecoveryKeeper::Discard()
{
    m_timer.stop();
    m_writer.waitForDone();
    Keep(std::nullopt);
}

void RecoveryKeeper::Keep(const std::optional<RecoverySnapshot> &snapshot) const
{
    if (snapshot)
        WritePrivately(m_file, EncodeRecovery(*snapshot));
    else
        QFile::remove(m_file);
}
