#include "OpenRequestHandover.h"

#include "OpenRequestPipe.h"
#include "OpenRequestServer.h"
#include "WindowsFiles.h"

#include <QDeadlineTimer>

namespace {

// A busy program is waited for this long in all: connecting, sending and the answer. A program
// that is stopped, or asks its user something meanwhile, keeps the request and opens the file
// when it can.
constexpr int kAnswerLimitMs = 10000;

// One overlapped read or write, waited for until the deadline; the bytes moved, or nothing.
std::optional<DWORD> Transfer(HANDLE pipe, bool write, char *bytes, DWORD size,
                              const QDeadlineTimer &deadline)
{
    OVERLAPPED overlapped{};
    overlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const FileHandle event(overlapped.hEvent);
    const BOOL started = write ? ::WriteFile(pipe, bytes, size, nullptr, &overlapped)
                               : ::ReadFile(pipe, bytes, size, nullptr, &overlapped);
    if (!started && ::GetLastError() != ERROR_IO_PENDING)
        return std::nullopt;
    const auto left = static_cast<DWORD>(std::max<qint64>(0, deadline.remainingTime()));
    DWORD moved = 0;
    if (::WaitForSingleObject(overlapped.hEvent, left) != WAIT_OBJECT_0) {
        ::CancelIoEx(pipe, &overlapped);
        ::GetOverlappedResult(pipe, &overlapped, &moved, TRUE);
        return std::nullopt;
    }
    if (!::GetOverlappedResult(pipe, &overlapped, &moved, FALSE))
        return std::nullopt;
    return moved;
}

} // namespace

std::optional<bool> HandToRunningProgram(const QString &absolutePath)
{
    const std::wstring name = CurrentOpenRequestPipeName();
    if (name.empty())
        return std::nullopt;
    const QDeadlineTimer deadline(kAnswerLimitMs);
    // Impersonation is limited to identifying this user, should the pipe be another's.
    const auto connect = [&] {
        return ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                             OPEN_EXISTING,
                             FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                             nullptr);
    };
    HANDLE handle = connect();
    // Every instance is busy: one comes free as soon as the program takes the last client.
    if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_PIPE_BUSY &&
        ::WaitNamedPipeW(name.c_str(), 1000))
        handle = connect();
    const FileHandle pipe(handle);
    if (!pipe.Valid() || !PipeOwnedByCurrentUser(pipe.Get()))
        return std::nullopt;

    QByteArray request = OpenRequestText(absolutePath) + '\n';
    if (Transfer(pipe.Get(), true, request.data(), static_cast<DWORD>(request.size()), deadline) !=
        static_cast<DWORD>(request.size()))
        return std::nullopt;
    QByteArray answer;
    char buffer[64];
    while (!answer.contains('\n')) {
        const auto got = Transfer(pipe.Get(), false, buffer, sizeof buffer, deadline);
        // No answer in time: the program has the request.
        if (!got && deadline.hasExpired())
            return true;
        if (!got || *got == 0)
            return std::nullopt;
        answer.append(buffer, static_cast<qsizetype>(*got));
    }
    answer.truncate(answer.indexOf('\n'));
    if (answer == "ok")
        return true;
    if (answer == "failed")
        return false;
    return std::nullopt;
}
