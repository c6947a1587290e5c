#include "OpenRequestServer.h"

#include "OpenRequestPipe.h"

#include <QApplication>
#include <QWinEventNotifier>

#include <algorithm>
#include <utility>

namespace {

constexpr int kModalWaitMs = 100;
constexpr DWORD kPipeBufferBytes = 4096;

} // namespace

// One instance of the pipe: waiting for its client, reading the request, waiting for the
// answer, then for the client to go. Its I/O is overlapped; the notifier says when it is done.
struct OpenRequestServer::Client {
    explicit Client(HANDLE handle)
        : pipe(handle), done(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        overlapped.hEvent = done;
        notifier.setHandle(done);
    }
    ~Client()
    {
        notifier.setEnabled(false);
        // The system writes into `overlapped` and `buffer` until the I/O is canceled.
        DWORD ignored = 0;
        if (::CancelIoEx(pipe, &overlapped) || ::GetLastError() != ERROR_NOT_FOUND)
            ::GetOverlappedResult(pipe, &overlapped, &ignored, TRUE);
        ::CloseHandle(pipe);
        ::CloseHandle(done);
    }
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    // Whether the last I/O ended well, and how many bytes it moved.
    bool Finished(DWORD &bytes) { return ::GetOverlappedResult(pipe, &overlapped, &bytes, FALSE); }

    HANDLE pipe;
    HANDLE done;
    OVERLAPPED overlapped{};
    QWinEventNotifier notifier;
    char buffer[kPipeBufferBytes];
    QByteArray request;
    QTimer silence;
    bool closing = false;
};

QString OpenRequestSocketPath()
{
    return QString::fromStdWString(CurrentOpenRequestPipeName());
}

OpenRequestServer::OpenRequestServer(std::function<bool(const QString &)> open, QObject *parent)
    : QObject(parent), m_open(std::move(open))
{
    m_modalWait.setSingleShot(true);
    m_modalWait.setInterval(kModalWaitMs);
    connect(&m_modalWait, &QTimer::timeout, this, &OpenRequestServer::AnswerNext);
}

OpenRequestServer::~OpenRequestServer()
{
    m_listening.reset();
    m_reading.clear();
    m_waiting.clear();
}

// The first instance is made with FILE_FLAG_FIRST_PIPE_INSTANCE: where the name exists, another
// program of this user owns it, or another account made it first; either way this program
// listens on nothing.
bool OpenRequestServer::Listen(const QString &socketPath)
{
    if (socketPath.isEmpty() || m_listening)
        return false;
    m_socketPath = socketPath;
    return ListenOnNextInstance(true);
}

bool OpenRequestServer::ListenOnNextInstance(bool first)
{
    UserOnlySecurity security;
    if (!security.Attributes())
        return false;
    const HANDLE pipe = ::CreateNamedPipeW(
        reinterpret_cast<const wchar_t *>(m_socketPath.utf16()),
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0),
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
        PIPE_UNLIMITED_INSTANCES, kPipeBufferBytes, kPipeBufferBytes, 0, security.Attributes());
    if (pipe == INVALID_HANDLE_VALUE)
        return false;
    auto client = std::make_unique<Client>(pipe);
    connect(&client->notifier, &QWinEventNotifier::activated, this,
            &OpenRequestServer::OnConnected);
    const bool connected = ::ConnectNamedPipe(pipe, &client->overlapped);
    const DWORD error = ::GetLastError();
    if (!connected && error == ERROR_PIPE_CONNECTED)
        ::SetEvent(client->done);
    else if (!connected && error != ERROR_IO_PENDING)
        return false;
    client->notifier.setEnabled(true);
    m_listening = std::move(client);
    return true;
}

void OpenRequestServer::OnConnected()
{
    std::unique_ptr<Client> client = std::move(m_listening);
    client->notifier.disconnect(this);
    client->notifier.setEnabled(false);
    // The name stays this program's while the new instance is made: the connected one holds it.
    ListenOnNextInstance(false);
    DWORD ignored = 0;
    if (!client->Finished(ignored) && ::GetLastError() != ERROR_PIPE_CONNECTED)
        return;
    // Each request held costs an instance; beyond the bound it is answered at once.
    if (m_reading.size() + m_waiting.size() >= kMaxHeldRequests) {
        client->request = "refused";
        return CloseWhenClientGoes(std::move(client));
    }
    Client *raw = client.get();
    connect(&raw->notifier, &QWinEventNotifier::activated, this,
            [this, raw] { OnClientRead(raw); });
    raw->silence.setSingleShot(true);
    connect(&raw->silence, &QTimer::timeout, this, [this, raw] { Drop(raw); });
    raw->silence.start(kClientTimeoutMs);
    m_reading.push_back(std::move(client));
    ReadFrom(raw);
}

void OpenRequestServer::ReadFrom(Client *client)
{
    if (!::ReadFile(client->pipe, client->buffer, sizeof client->buffer, nullptr,
                    &client->overlapped) &&
        ::GetLastError() != ERROR_IO_PENDING)
        return Drop(client);
    client->notifier.setEnabled(true);
}

// A client must end its request with a newline: a pipe's client cannot end its writing and
// still read the answer.
void OpenRequestServer::OnClientRead(Client *client)
{
    client->notifier.setEnabled(false);
    DWORD got = 0;
    if (!client->Finished(got))
        return Drop(client);
    client->request.append(client->buffer, static_cast<qsizetype>(got));
    const qsizetype newline = client->request.indexOf('\n');
    if (newline < 0) {
        if (client->request.size() > kMaxRequestBytes)
            return Drop(client);
        return ReadFrom(client);
    }
    client->request.truncate(newline);
    if (client->request.size() > kMaxRequestBytes)
        return Drop(client);
    // The request is complete: no more reading, and waiting for the user has no time limit.
    client->silence.stop();
    client->notifier.disconnect(this);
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
    client->notifier.setEnabled(false);
    client->silence.stop();
    QTimer::singleShot(0, this, [closed = client.release()] { delete closed; });
}

// Writes the answer held in `request` and closes the instance once the client has gone, or has
// had the time a request may take: closing at once could drop the answer unread.
void OpenRequestServer::CloseWhenClientGoes(std::unique_ptr<Client> client)
{
    const QByteArray answer = client->request + '\n';
    OVERLAPPED written{};
    written.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD bytes = 0;
    // The answer fits the pipe's buffer, so the write ends at once.
    if (::WriteFile(client->pipe, answer.constData(), static_cast<DWORD>(answer.size()), nullptr,
                    &written) ||
        ::GetLastError() == ERROR_IO_PENDING)
        ::GetOverlappedResult(client->pipe, &written, &bytes, TRUE);
    ::CloseHandle(written.hEvent);
    Client *raw = client.release();
    // The client's going and the time running out may both be queued: the first closes.
    const auto finish = [this, raw] {
        if (!std::exchange(raw->closing, true))
            Close(std::unique_ptr<Client>(raw));
    };
    connect(&raw->notifier, &QWinEventNotifier::activated, this, finish);
    raw->silence.setSingleShot(true);
    connect(&raw->silence, &QTimer::timeout, this, finish);
    raw->silence.start(kClientTimeoutMs);
    if (!::ReadFile(raw->pipe, raw->buffer, sizeof raw->buffer, nullptr, &raw->overlapped) &&
        ::GetLastError() != ERROR_IO_PENDING)
        return finish();
    raw->notifier.setEnabled(true);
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
        client->request = !path ? "refused" : m_open(*path) ? "ok" : "failed";
        CloseWhenClientGoes(std::move(client));
    }
    m_answering = false;
}
