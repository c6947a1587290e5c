/*
 * Drives one helper child over a batch of photos, with m_next as the index of the first photo
 * without a result. StartChild hands the child every photo from m_next on. ReadLines turns each
 * parsed output line into PhotoRead for m_next and advances it. OnChildFinished fails what the
 * child could not do and calls StartChild again, which emits Finished once m_next reaches the end.
 * The silence timer restarts on each photo read and kills a child that goes quiet, which then ends
 * like a crash.
 */
#include "PhotoBatchReader.h"

#include "LimitedProcess.h"
#include "PhotoHelper.h"

#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Each job decodes one photo at a time, as the label reading does.
constexpr std::uint64_t kMemoryPerJob = std::uint64_t(1) << 30;
// No photo takes this long: a child silent for so long is stuck on one.
constexpr int kSilenceLimitMs = 60'000;

QString Number(double value)
{
    // Twelve significant digits in 'g' form, so 0.1 passes as "0.1".
    return QString::number(value, 'g', 12);
}

} // namespace

PhotoBatchReader::PhotoBatchReader(QObject *parent)
    : QObject(parent), m_program(PhotoHelperProgram()), m_silence(new QTimer(this))
{
    m_silence->setSingleShot(true);
    m_silence->setInterval(kSilenceLimitMs);
    connect(m_silence, &QTimer::timeout, this, [this] {
        if (m_child)
            m_child->kill();
    });
}

PhotoBatchReader::~PhotoBatchReader()
{
    EndChild();
}

void PhotoBatchReader::Start(const Request &request)
{
    EndChild();
    m_request = request;
    m_next = 0;
    StartChild();
}

void PhotoBatchReader::Cancel()
{
    if (!m_child)
        return;
    EndChild();
    emit Finished();
}

void PhotoBatchReader::EndChild()
{
    m_silence->stop();
    if (!m_child)
        return;
    // Disconnected before the kill so OnChildFinished does not run and report the unfinished
    // photos as failed; Start therefore replaces a batch without a Finished for it.
    m_child->disconnect(this);
    m_child->kill();
    m_child->waitForFinished();
    m_child->deleteLater();
    m_child = nullptr;
}

void PhotoBatchReader::StartChild()
{
    const int photos = static_cast<int>(m_request.photos.size());
    if (m_next >= photos) {
        emit Finished();
        return;
    }
    emit Working(m_next);
    // One job per ideal thread, but never more than the photos left: with 8 threads and 3 photos
    // left, 3 jobs and a 3 GiB limit.
    const int jobs = std::clamp(QThread::idealThreadCount(), 1, photos - m_next);
    QStringList arguments{QStringLiteral("photos"), QStringLiteral("--stream")};
    arguments += m_request.photos.mid(m_next);
    if (!m_request.partsFile.isEmpty())
        arguments << QStringLiteral("--parts") << m_request.partsFile;
    const ReelRecordTable::Params &fallback = m_request.fallback;
    if (std::isfinite(fallback[PARAM_MAX_DIAMETER]))
        arguments << QStringLiteral("--flange-mm") << Number(fallback[PARAM_MAX_DIAMETER]);
    // The tape is passed only as a whole, when all three of its values are finite.
    if (std::isfinite(fallback[PARAM_CHIP_THICKNESS]) &&
        std::isfinite(fallback[PARAM_CHIP_PITCH]) && std::isfinite(fallback[PARAM_FINAL_RATIO]))
        arguments << QStringLiteral("--tape") << Number(fallback[PARAM_CHIP_THICKNESS])
                  << Number(fallback[PARAM_CHIP_PITCH]) << Number(fallback[PARAM_FINAL_RATIO]);
    arguments << QStringLiteral("--jobs") << QString::number(jobs);

    m_child = new QProcess(this);
    m_child->setStandardInputFile(QProcess::nullDevice());
    m_child->setStandardErrorFile(QProcess::nullDevice());
    LimitChildProcess(*m_child, kMemoryPerJob * std::uint64_t(jobs));
    connect(m_child, &QProcess::readyReadStandardOutput, this, &PhotoBatchReader::ReadLines);
    connect(m_child, &QProcess::finished, this, &PhotoBatchReader::OnChildFinished);
    connect(m_child, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            OnChildFinished();
    });
    m_child->start(m_program, arguments);
    m_silence->start();
}

void PhotoBatchReader::ReadLines()
{
    const int photos = static_cast<int>(m_request.photos.size());
    bool read = false;
    // Lines beyond the last photo are left unread; a line that does not parse is consumed without
    // advancing m_next, so it yields no result.
    while (m_child->canReadLine() && m_next < photos) {
        if (const auto line = ParsePhotoStreamLine(m_child->readLine())) {
            emit PhotoRead(m_next++, *line);
            read = true;
        }
    }
    if (!read)
        return;
    // Only a photo read restarts the silence timer, so output that never parses does not keep a
    // stuck child alive.
    m_silence->start();
    if (m_next < photos)
        emit Working(m_next);
}

void PhotoBatchReader::OnChildFinished()
{
    m_silence->stop();
    // Lines the child wrote just before ending may still be buffered; taking them first keeps them
    // from being counted as failures.
    ReadLines();
    const bool started = m_child->error() != QProcess::FailedToStart;
    const bool refused =
        started && m_child->exitStatus() == QProcess::NormalExit && m_child->exitCode() != 0;
    m_child->deleteLater();
    m_child = nullptr;
    const int photos = static_cast<int>(m_request.photos.size());
    if (m_next >= photos) {
        emit Finished();
        return;
    }
    // A helper that cannot start, or refuses the request, fails every photo alike; one that
    // crashed or was stopped fails on the photo it was at.
    const int last = started && !refused ? m_next + 1 : photos;
    // Of 5 photos, a child that crashed after 2 lines fails photo 2 and is started again on photos
    // 3 and 4.
    while (m_next < last)
        emit PhotoFailed(m_next++);
    StartChild();
}
