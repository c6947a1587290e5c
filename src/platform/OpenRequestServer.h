#pragma once

// Open requests from the desktop to the running program, in place of dynamic data exchange: a
// local socket in a folder only this user can enter (on Windows a named pipe only this user can
// open, in the user's session), where one connection carries one request,
// the UTF-8 text [open("PATH")] ended by a newline or by the end of the client's input. The
// program answers one line on the still open connection: "ok" when the file became the
// document, "failed" when not, "refused" for anything that is not one well-formed open request.
// Nothing but the open is ever run. Requests are answered one at a time and in order, never
// while one of the program's own dialogs or message boxes is open, since opening may ask the
// user questions of its own.
//
// The socket belongs to one running program: a later start never takes over a live socket (it
// runs without one), starts are serialised by a lock file beside the socket, and a program
// removes the socket at exit only while it is still the one it bound. No start waits on a
// program that does not answer: the probe never blocks and the lock is waited for a second at
// most; a program that is stopped counts as running, and its socket stays.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#ifndef Q_OS_WIN
#include <sys/types.h>
#endif

class QSocketNotifier;

class OpenRequestServer : public QObject {
    Q_OBJECT
public:
    // `open` opens a path as the document and tells whether it did.
    explicit OpenRequestServer(std::function<bool(const QString &path)> open,
                               QObject *parent = nullptr);
    ~OpenRequestServer() override;

    // Listens at `socketPath` unless another running program already does; false when it
    // cannot (no private folder, another program listening).
    bool Listen(const QString &socketPath);

    // A request larger than this, or a client that sends nothing for longer, is dropped.
    static constexpr qsizetype kMaxRequestBytes = 64 * 1024;
    static constexpr int kClientTimeoutMs = 10000;
    // Requests being read or waiting for an answer; one more is answered "refused" at once.
    static constexpr std::size_t kMaxHeldRequests = 64;

private:
    struct Client;

#ifdef Q_OS_WIN
    bool ListenOnNextInstance(bool first);
    void OnConnected();
    void ReadFrom(Client *client);
    void OnClientRead(Client *client);
    void CloseWhenClientGoes(std::unique_ptr<Client> client);
#else
    void OnNewConnection();
    void OnClientReadable(Client *client);
#endif
    void Drop(Client *client);
    void Close(std::unique_ptr<Client> client);
    void AnswerNext();

    std::function<bool(const QString &)> m_open;
    QString m_socketPath;
#ifdef Q_OS_WIN
    // The instance of the pipe that waits for the next client.
    std::unique_ptr<Client> m_listening;
#else
    int m_listenFd = -1;
    dev_t m_boundDevice = 0;
    ino_t m_boundInode = 0;
    QSocketNotifier *m_listenNotifier = nullptr;
#endif
    std::deque<std::unique_ptr<Client>> m_reading;
    std::deque<std::unique_ptr<Client>> m_waiting;
    bool m_answering = false;
    // Looks again for the end of a modal dialog while requests wait for it.
    QTimer m_modalWait;
#ifndef Q_OS_WIN
    // Accepting stops for a while when the program has run out of descriptors.
    QTimer m_acceptPause;
#endif
};

// $XDG_RUNTIME_DIR/korlavo/system, or without a runtime folder a folder for this user under the
// temporary folder; the folder is made with mode 0700. On Windows the pipe's name,
// \\.\pipe\Korlavo-<user's SID>-<session>. Empty, with the reason on the error
// output, when the runtime folder is writable by others or the folder is not ours with mode
// 0700.
QString OpenRequestSocketPath();

// The path of [open("PATH")], or nothing for anything else.
std::optional<QString> ParseOpenRequest(const QByteArray &line);
// The request to open `path`: [open("PATH")] in UTF-8.
QByteArray OpenRequestText(const QString &path);
