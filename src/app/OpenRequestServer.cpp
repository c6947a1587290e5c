/*
 * Serves open requests on a local socket. OpenRequestSocketPath picks a folder that only this user
 * can enter, and Listen binds there or takes over a stale socket. Each client is read for one
 * newline-ended line, which OnReadyRead stores as the socket's "request" property before queuing
 * the socket. AnswerNext drains that queue one request at a time: it parses the line, calls the
 * open function and writes one answer line before disconnecting. While an open is asking the user,
 * m_answering makes later calls return, and the running loop answers whatever they queued.
 */
#include "OpenRequestServer.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Made if missing; accepted only as a real folder of this user that no one else may enter.
bool PrivateFolder(const QString &path)
{
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    // mkdir's failure is ignored because the folder may already exist. lstat does not follow a
    // symbolic link, so a link fails the directory test.
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid())
        return false;
    // Group or other permission bits that are set are cleared rather than refused.
    return (status.st_mode & 0077) == 0 || ::chmod(QFile::encodeName(path).constData(), 0700) == 0;
}

} // namespace

QString OpenRequestSocketPath()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString folder = base + QStringLiteral("/korlavo");
    // Without a usable runtime folder, user 1000 gets "korlavo-1000" under QDir::tempPath().
    if (base.isEmpty() || !QDir(base).exists())
        folder = QDir::tempPath() + QStringLiteral("/korlavo-%1").arg(::geteuid());
    // An empty path makes Listen return false.
    return PrivateFolder(folder) ? folder + QStringLiteral("/system") : QString();
}

std::optional<QString> ParseOpenRequest(const QByteArray &line)
{
    static const QByteArray prefix = "[open(\"";
    static const QByteArray suffix = "\")]";
    // The length test refuses an empty path: "[open(\"\")]" is exactly prefix plus suffix.
    if (!line.startsWith(prefix) || !line.endsWith(suffix) ||
        line.size() <= prefix.size() + suffix.size())
        return std::nullopt;
    const QByteArray path = line.mid(prefix.size(), line.size() - prefix.size() - suffix.size());
    // A stateless decoder reports an incomplete sequence at the end as an error instead of holding
    // it for a later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(path);
    if (utf8.hasError() || decoded.contains(QChar(0)) || decoded.contains('"'))
        return std::nullopt;
    return decoded;
}

OpenRequestServer::OpenRequestServer(std::function<bool(const QString &)> open, QObject *parent)
    : QObject(parent), m_open(std::move(open))
{
    // Restricts the socket to this user.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &OpenRequestServer::OnNewConnection);
}

bool OpenRequestServer::Listen(const QString &socketPath)
{
    if (socketPath.isEmpty())
        return false;
    if (m_server.listen(socketPath))
        return true;
    // A socket left by a program that ended is taken over; a live one is not.
    QLocalSocket probe;
    // Answering within a second means another instance is alive.
    probe.connectToServer(socketPath);
    if (probe.waitForConnected(1000))
        return false;
    // Deletes the leftover socket file so that the second listen can bind.
    QLocalServer::removeServer(socketPath);
    return m_server.listen(socketPath);
}

void OpenRequestServer::OnNewConnection()
{
    while (QLocalSocket *client = m_server.nextPendingConnection()) {
        // The socket deletes itself once disconnected, so no other code frees it.
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] { OnReadyRead(client); });
        // The timer belongs to the client and dies with it. A client whose line was already taken
        // is not aborted while it waits behind a question.
        QTimer::singleShot(kClientTimeoutMs, client, [client] {
            if (!client->property("request").isValid())
                client->abort();
        });
        // Bytes may have arrived before readyRead was connected.
        OnReadyRead(client);
    }
}

void OpenRequestServer::OnReadyRead(QLocalSocket *client)
{
    // Only one request per connection; anything after it is ignored.
    if (client->property("request").isValid())
        return;
    if (!client->canReadLine()) {
        if (client->bytesAvailable() > kMaxRequestBytes)
            client->abort();
        return;
    }
    // A line over the limit comes back without its newline, and that client is dropped.
    QByteArray line = client->readLine(kMaxRequestBytes + 1);
    if (!line.endsWith('\n')) {
        client->abort();
        return;
    }
    line.chop(1);
    // The property marks the request as taken, which also disarms the timeout.
    client->setProperty("request", line);
    m_waiting.push_back(client);
    AnswerNext();
}

void OpenRequestServer::AnswerNext()
{
    if (m_answering)
        return;
    m_answering = true;
    while (!m_waiting.empty()) {
        // QPointer turns to null when the client was deleted during an earlier open, and such a
        // client is skipped.
        QPointer<QLocalSocket> client = m_waiting.front();
        m_waiting.pop_front();
        if (!client)
            continue;
        const std::optional<QString> path =
            ParseOpenRequest(client->property("request").toByteArray());
        const QByteArray answer = !path ? "refused\n" : m_open(*path) ? "ok\n" : "failed\n";
        // The client may have gone while the user answered a question.
        if (client && client->state() == QLocalSocket::ConnectedState) {
            client->write(answer);
            client->disconnectFromServer();
        }
    }
    m_answering = false;
}
