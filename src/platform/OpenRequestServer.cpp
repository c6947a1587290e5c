#include "OpenRequestServer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kModalWaitMs = 100;
constexpr int kAcceptPauseMs = 500;
// How long a start waits for another start's lock.
constexpr int kStartLockLimitMs = 1000;

// Made if missing; accepted only as a real folder of this user with mode 0700.
bool PrivateFolder(const QString &path)
{
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 07777) == 0700;
}

std::optional<sockaddr_un> SocketAddress(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return address;
}

// Holds the lock file beside the socket while a program decides whether the socket is its own,
// or gives it up; two starts at once then never remove each other's socket. It waits a second
// at most: a program stopped while it held the lock must not stop every later start.
class StartLock {
public:
    explicit StartLock(const QByteArray &socketPath)
        : m_fd(::open((socketPath + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd < 0)
            return;
        QDeadlineTimer deadline(kStartLockLimitMs);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK || deadline.hasExpired()) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            QThread::msleep(10);
        }
    }
    ~StartLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StartLock(const StartLock &) = delete;
    StartLock &operator=(const StartLock &) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd;
};

enum class SocketOwner {
    Gone,    // nothing listens: the socket, if any, is left from a program that ended
    Listens, // a program accepts connections, or its queue is full: it is alive, if stopped
};

// Who is at the socket, found without blocking: a program that is stopped, or too busy to
// accept, fills its queue, and a blocking connect would then wait for ever. A local socket
// answers a connect at once: accepted, refused, or EAGAIN for a full queue.
SocketOwner ProbeSocket(const sockaddr_un &address)
{
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0)
        return SocketOwner::Listens;
    const bool gone =
        ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 &&
        (errno == ECONNREFUSED || errno == ENOENT);
    ::close(probe);
    return gone ? SocketOwner::Gone : SocketOwner::Listens;
}

// The runtime folder the desktop gives this user is used only while no one else may write in
// it; another user could otherwise have the program bind its socket in a folder of theirs.
bool RuntimeFolderIsSafe(const QByteArray &path, QString &why)
{
    struct stat status {};
    if (::stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        why = QStringLiteral("%1 is no folder").arg(QFile::decodeName(path));
        return false;
    }
    if (status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH))) {
        why = QStringLiteral("%1 is not this user's alone").arg(QFile::decodeName(path));
        return false;
    }
    return true;
}

bool SameFile(const QByteArray &path, dev_t device, ino_t inode)
{
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0 && status.st_dev == device &&
           status.st_ino == inode;
}

} // namespace

// One connection: its request as it arrives, then its wait for the answer.
struct OpenRequestServer::Client {
    explicit Client(int descriptor) : fd(descriptor) {}
    ~Client()
    {
        delete notifier;
        ::close(fd);
    }
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    int fd;
    QByteArray request;
    QSocketNotifier *notifier = nullptr;
    QTimer silence;
};

QString OpenRequestSocketPath()
{
    const QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString folder = QDir::tempPath() + QStringLiteral("/korlavo-%1").arg(::geteuid());
    if (!base.isEmpty() && QDir(base).exists()) {
        QString why;
        if (!RuntimeFolderIsSafe(QFile::encodeName(base), why)) {
            std::fprintf(stderr, "korlavo: %s; open requests are not received\n",
                         why.toLocal8Bit().constData());
            return {};
        }
        folder = base + QStringLiteral("/korlavo");
    }
    if (!PrivateFolder(folder)) {
        std::fprintf(stderr,
                     "korlavo: %s is not this user's folder with mode 0700; open requests are "
                     "not received\n",
                     QFile::encodeName(folder).constData());
        return {};
    }
    return folder + QStringLiteral("/system");
}

OpenRequestServer::OpenRequestServer(std::function<bool(const QString &)> open, QObject *parent)
    : QObject(parent), m_open(std::move(open))
{
    m_modalWait.setSingleShot(true);
    m_modalWait.setInterval(kModalWaitMs);
    connect(&m_modalWait, &QTimer::timeout, this, &OpenRequestServer::AnswerNext);
    m_acceptPause.setSingleShot(true);
    m_acceptPause.setInterval(kAcceptPauseMs);
    connect(&m_acceptPause, &QTimer::timeout, this, [this] {
        m_listenNotifier->setEnabled(true);
        OnNewConnection();
    });
}

OpenRequestServer::~OpenRequestServer()
{
    m_reading.clear();
    m_waiting.clear();
    if (m_listenFd < 0)
        return;
    delete m_listenNotifier;
    ::close(m_listenFd);
    const QByteArray path = QFile::encodeName(m_socketPath);
    const StartLock lock(path);
    // Another program may have bound the name since; its socket stays. Without the lock, a
    // start may be replacing it just now: the socket is left, and the next start takes it.
    if (lock.Held() && SameFile(path, m_boundDevice, m_boundInode))
        ::unlink(path.constData());
}

bool OpenRequestServer::Listen(const QString &socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    const std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address || m_listenFd >= 0)
        return false;
    const StartLock lock(path);
    if (!lock.Held() || ProbeSocket(*address) != SocketOwner::Gone)
        return false;
    // What is left is a socket of a program that ended.
    struct stat left {};
    if (::lstat(path.constData(), &left) == 0) {
        if (!S_ISSOCK(left.st_mode))
            return false;
        ::unlink(path.constData());
    }
    // Bound and listening under another name first: the socket takes its name only once it
    // accepts, so a client never finds a name that refuses it.
    const QByteArray staging = path + ".new";
    const std::optional<sockaddr_un> stagingAddress = SocketAddress(staging);
    if (!stagingAddress)
        return false;
    ::unlink(staging.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    struct stat bound {};
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&*stagingAddress), sizeof *stagingAddress) !=
            0 ||
        ::chmod(staging.constData(), 0600) != 0 || ::listen(fd, 16) != 0 ||
        ::rename(staging.constData(), path.constData()) != 0 ||
        ::lstat(path.constData(), &bound) != 0) {
        ::close(fd);
        ::unlink(staging.constData());
        return false;
    }
    m_listenFd = fd;
    m_socketPath = socketPath;
    m_boundDevice = bound.st_dev;
    m_boundInode = bound.st_ino;
    m_listenNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_listenNotifier, &QSocketNotifier::activated, this,
            &OpenRequestServer::OnNewConnection);
    return true;
}

void OpenRequestServer::OnNewConnection()
{
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors the connection stays queued and the socket stays readable:
            // accepting again at once would spin. Pause, and try again later.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                m_listenNotifier->setEnabled(false);
                m_acceptPause.start();
            }
            return;
        }
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
            peer.uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        // Each request held costs a descriptor; beyond the bound it is answered at once.
        if (m_reading.size() + m_waiting.size() >= kMaxHeldRequests) {
            (void)::send(fd, "refused\n", 8, MSG_NOSIGNAL);
            ::close(fd);
            continue;
        }
        auto client = std::make_unique<Client>(fd);
        Client *raw = client.get();
        raw->notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
        connect(raw->notifier, &QSocketNotifier::activated, this,
                [this, raw] { OnClientReadable(raw); });
        raw->silence.setSingleShot(true);
        connect(&raw->silence, &QTimer::timeout, this, [this, raw] { Drop(raw); });
        raw->silence.start(kClientTimeoutMs);
        m_reading.push_back(std::move(client));
    }
}

void OpenRequestServer::OnClientReadable(Client *client)
{
    bool ended = false;
    for (;;) {
        char buffer[4096];
        const ssize_t got = ::read(client->fd, buffer, sizeof buffer);
        if (got > 0) {
            client->request.append(buffer, got);
            if (client->request.contains('\n'))
                break;
            if (client->request.size() > kMaxRequestBytes)
                return Drop(client);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        ended = got == 0;
        if (!ended)
            return Drop(client);
        break;
    }
    const qsizetype newline = client->request.indexOf('\n');
    if (newline >= 0)
        client->request.truncate(newline);
    else if (!ended || client->request.size() > kMaxRequestBytes)
        return Drop(client);
    if (client->request.size() > kMaxRequestBytes)
        return Drop(client);

    // The request is complete: no more reading, and waiting for the user has no time limit.
    client->notifier->setEnabled(false);
    client->silence.stop();
    const auto it = std::find_if(m_reading.begin(), m_reading.end(),
                                 [client](const auto &reading) { return reading.get() == client; });
    m_waiting.push_back(std::move(*it));
    m_reading.erase(it);
    AnswerNext();
}

void OpenRequestServer::Drop(Client *client)
{
    const auto it = std::find_if(m_reading.begin(), m_reading.end(),
                                 [client](const auto &reading) { return reading.get() == client; });
    if (it == m_reading.end())
        return;
    std::unique_ptr<Client> dropped = std::move(*it);
    m_reading.erase(it);
    Close(std::move(dropped));
}

// Closed once control is back in the event loop: the client's notifier or timer may be the one
// whose signal is being handled.
void OpenRequestServer::Close(std::unique_ptr<Client> client)
{
    client->notifier->setEnabled(false);
    client->silence.stop();
    QTimer::singleShot(0, this, [closed = client.release()] { delete closed; });
}

void OpenRequestServer::AnswerNext()
{
    if (m_answering)
        return;
    m_answering = true;
    while (!m_waiting.empty()) {
        // A question of the program's own is open: the request waits until it is answered.
        if (QApplication::activeModalWidget()) {
            m_modalWait.start();
            break;
        }
        std::unique_ptr<Client> client = std::move(m_waiting.front());
        m_waiting.pop_front();
        const std::optional<QString> path = ParseOpenRequest(client->request);
        const QByteArray answer = !path ? "refused\n" : m_open(*path) ? "ok\n" : "failed\n";
        // The client may have gone while the user answered a question.
        (void)::send(client->fd, answer.constData(), static_cast<std::size_t>(answer.size()),
                     MSG_NOSIGNAL);
        Close(std::move(client));
    }
    m_answering = false;
}
