#pragma once

// A client of the program's open-request socket as desktop tools are: it may end its request
// with a newline, with the end of its input (shutting down its writing side), or both, and then
// reads the answer.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class Client {
public:
    explicit Client(const QString &socketPath) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath);
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        m_connected =
            ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        m_connectError = m_connected ? 0 : errno;
        ::fcntl(m_fd, F_SETFL, O_NONBLOCK);
    }
    ~Client() { ::close(m_fd); }
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    bool Connected() const { return m_connected; }
    int ConnectError() const { return m_connectError; }

    void Send(const QByteArray &bytes, bool endInput)
    {
        EXPECT_EQ(
            ::send(m_fd, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_NOSIGNAL),
            bytes.size());
        if (endInput)
            ::shutdown(m_fd, SHUT_WR);
    }

    // Everything the program sent until it closed the connection, pumping this process's
    // events meanwhile; "not answered" when it did not close in time.
    QByteArray Answer(int timeoutMs = 20000)
    {
        QByteArray answer;
        const bool closed = QTest::qWaitFor(
            [&] {
                char buffer[256];
                const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
                if (got > 0)
                    answer.append(buffer, got);
                return got == 0 || (got < 0 && errno != EAGAIN);
            },
            timeoutMs);
        return closed ? answer : QByteArray("not answered");
    }

private:
    int m_fd;
    bool m_connected = false;
    int m_connectError = 0;
};

inline QByteArray Ask(const QString &socketPath, const QByteArray &line)
{
    Client client(socketPath);
    if (!client.Connected())
        return QByteArray("not connected: ") + std::strerror(client.ConnectError());
    client.Send(line, false);
    return client.Answer();
}

inline QByteArray OpenLine(const QString &path)
{
    return "[open(\"" + path.toUtf8() + "\")]";
}
