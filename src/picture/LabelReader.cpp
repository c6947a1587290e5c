/*
 * Runs the helper's scan on one photo in a child process and turns how the child ends into one
 * Finished signal. Read starts the child and the time limit. The child's finished signal, or its
 * failure to start, leads to OnChildFinished. That stops the timer and maps exit code 0 to the
 * parsed codes, kNothingRead to an empty reading, and anything else to Failed. The timer only
 * kills the child, so a reading cut short also ends there, as a crash.
 */
#include "LabelReader.h"

#include "LimitedProcess.h"
#include "PhotoHelper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <optional>

namespace {

constexpr int kTimeLimitMs = 10'000;
constexpr std::uint64_t kMemoryLimit = std::uint64_t(1) << 30;
// krlv-photo's exit code when the photo held no code or could not be read.
constexpr int kNothingRead = 1;

// The codes of `krlv-photo scan --json`, their contents taken from the exact bytes; nothing
// when the output is not what a finished scan prints.
std::optional<std::vector<LabelCode>> CodesOf(const QByteArray &output)
{
    // Output that is not JSON, or JSON that is not an array, gives nothing; an element that is not
    // an object reads as a code with an empty format and text.
    const QJsonDocument json = QJsonDocument::fromJson(output);
    if (!json.isArray())
        return std::nullopt;
    std::vector<LabelCode> codes;
    for (const QJsonValue &value : json.array()) {
        const QJsonObject code = value.toObject();
        // Taking the text from hex keeps every byte, NULs and control characters included: "410D"
        // gives "A" followed by a carriage return.
        const QByteArray bytes = QByteArray::fromHex(code.value("hex").toString().toLatin1());
        codes.push_back({code.value("format").toString().toStdString(), bytes.toStdString()});
    }
    return codes;
}

} // namespace

LabelReader::LabelReader(QObject *parent)
    : QObject(parent), m_program(PhotoHelperProgram()), m_timeLimit(new QTimer(this))
{
    m_timeLimit->setSingleShot(true);
    m_timeLimit->setInterval(kTimeLimitMs);
    connect(m_timeLimit, &QTimer::timeout, this, [this] {
        if (m_child)
            m_child->kill();
    });
}

LabelReader::~LabelReader()
{
    if (Busy()) {
        // Disconnected first so no Finished comes from an object being destroyed; waiting keeps
        // the child from outliving the reader.
        m_child->disconnect(this);
        m_child->kill();
        m_child->waitForFinished();
    }
}

bool LabelReader::Busy() const
{
    return m_child && m_child->state() != QProcess::NotRunning;
}

bool LabelReader::Read(const QString &path)
{
    if (Busy())
        return false;
    // deleteLater rather than delete, since Read may be called from a Finished handler that still
    // runs inside the old child's finished signal.
    if (m_child)
        m_child->deleteLater();
    m_child = new QProcess(this);
    m_child->setProcessChannelMode(QProcess::SeparateChannels);
    m_child->setStandardInputFile(QProcess::nullDevice());
    LimitChildProcess(*m_child, kMemoryLimit);
    connect(m_child, &QProcess::finished, this, &LabelReader::OnChildFinished);
    // Only FailedToStart needs this call: the child then never sends finished, while after a crash
    // it does, and calling here too would emit Finished twice.
    connect(m_child, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            OnChildFinished();
    });
    m_child->start(m_program, {QStringLiteral("scan"), QStringLiteral("--json"), path});
    m_timeLimit->start();
    return true;
}

void LabelReader::OnChildFinished()
{
    m_timeLimit->stop();
    const bool ended = m_child->error() != QProcess::FailedToStart &&
                       m_child->exitStatus() == QProcess::NormalExit;
    if (ended && m_child->exitCode() == kNothingRead) {
        emit Finished({}, Outcome::Read);
        return;
    }
    const auto codes = ended && m_child->exitCode() == 0 ? CodesOf(m_child->readAllStandardOutput())
                                                         : std::nullopt;
    emit Finished(codes.value_or(std::vector<LabelCode>()),
                  codes ? Outcome::Read : Outcome::Failed);
}
