#pragma once

// The system's request to end the program (SIGTERM, SIGINT, SIGHUP: a logout, a kill, a
// closed terminal; on Windows the console's control events and the end of the session),
// delivered on the event loop instead of ending the process where it
// stands, so the program ends as when its window is closed: unsaved work is asked about and
// the open-request socket is cleaned up. One object at a time; its handlers stay until it goes.

#include <QObject>

#include <memory>

class QAbstractNativeEventFilter;
class QSocketNotifier;

class TerminationRequests : public QObject {
    Q_OBJECT
public:
    explicit TerminationRequests(QObject *parent = nullptr);
    ~TerminationRequests() override;

signals:
    // `sessionLost` for a hang-up: no one may be left to answer a question.
    void Requested(bool sessionLost);

private:
#ifdef Q_OS_WIN
    std::unique_ptr<QAbstractNativeEventFilter> m_sessionEnd;
#else
    QSocketNotifier *m_notifier = nullptr;
#endif
};
