#include "TerminationRequests.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

namespace {

TerminationRequests *g_requests = nullptr;

// Runs on a thread of the system's own. Ctrl+C and Ctrl+Break are answered on the event loop;
// a closed console, a logoff or a shutdown ends the process as soon as this returns, so it
// waits for the program's answer (the system allows it a few seconds).
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (!g_requests)
        return FALSE;
    const bool sessionLost = event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT;
    QMetaObject::invokeMethod(
        g_requests, [sessionLost] { emit g_requests->Requested(sessionLost); },
        sessionLost ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
    return TRUE;
}

// WM_ENDSESSION comes to every top-level window once the session ends: the first is told.
// WM_QUERYENDSESSION reaches the program through Qt's session manager.
class SessionEndFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *msg = static_cast<const MSG *>(message);
        if (type == "windows_generic_MSG" && msg->message == WM_ENDSESSION && msg->wParam &&
            !m_told) {
            m_told = true;
            emit g_requests->Requested(true);
        }
        return false;
    }

private:
    bool m_told = false;
};

} // namespace

TerminationRequests::TerminationRequests(QObject *parent)
    : QObject(parent), m_sessionEnd(std::make_unique<SessionEndFilter>())
{
    g_requests = this;
    QCoreApplication::instance()->installNativeEventFilter(m_sessionEnd.get());
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

TerminationRequests::~TerminationRequests()
{
    ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    QCoreApplication::instance()->removeNativeEventFilter(m_sessionEnd.get());
    g_requests = nullptr;
}
