/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Requested signal on the Qt event loop through a pipe.
 * The handler writes the signal number as one byte, and a socket notifier on the read end drains
 * it. The pipe is file-scope state, so only one object can use it at a time.
 */
#include "TerminationRequests.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};

// A signal handler may only write to a pipe; the event loop reads the other end.
int g_pipe[2] = {-1, -1};

extern "C" void OnTerminationSignal(int signal)
{
    // errno is saved and restored so that the interrupted code does not see an error left by the
    // handler's write.
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationRequests::TerminationRequests(QObject *parent) : QObject(parent)
{
    // Without the pipe no handler is installed, and the signals keep their default actions.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        bool sessionLost = false;
        // The read end is non-blocking, so this loop empties the pipe and stops. Several signals
        // arriving together give one Requested, with sessionLost set if any of them was SIGHUP.
        for (ssize_t count; (count = ::read(g_pipe[0], bytes, sizeof bytes)) > 0;) {
            for (ssize_t i = 0; i < count; ++i)
                sessionLost = sessionLost || bytes[i] == SIGHUP;
        }
        emit Requested(sessionLost);
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

TerminationRequests::~TerminationRequests()
{
    if (!m_notifier)
        return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}
