#pragma once

// Open requests from the desktop to the running program, in place of dynamic data exchange: a
// local socket that only this user can reach, where one connection carries one request, the
// UTF-8 line [open("PATH")]. The program answers one line: "ok" when the file became the
// document, "failed" when not, "refused" for anything that is not one well-formed open
// request. Nothing but the open is ever run. Requests are taken one at a time, since opening
// may ask the user questions.

#include <QLocalServer>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <optional>

class QLocalSocket;

class OpenRequestServer : public QObject {
    Q_OBJECT
public:
    // `open` opens a path as the document and tells whether it did.
    explicit OpenRequestServer(std::function<bool(const QString &path)> open,
                               QObject *parent = nullptr);

    // Listens at `socketPath` unless another running program already does; false when it
    // cannot (a folder that is not this user's alone, another program listening).
    bool Listen(const QString &socketPath);

    // A request line larger than this, or a client silent for longer, is dropped.
    static constexpr qsizetype kMaxRequestBytes = 64 * 1024;
    static constexpr int kClientTimeoutMs = 10000;

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket *client);
    void AnswerNext();

    std::function<bool(const QString &)> m_open;
    QLocalServer m_server;
    std::deque<QPointer<QLocalSocket>> m_waiting;
    bool m_answering = false;
};

// $XDG_RUNTIME_DIR/korlavo/system, or without a runtime folder a folder for this user under the
// temporary folder; the folder is made with mode 0700. Empty when no folder belongs to this
// user alone.
QString OpenRequestSocketPath();

// The path of [open("PATH")], or nothing for anything else.
std::optional<QString> ParseOpenRequest(const QByteArray &line);
