#pragma once

// The system's request to end the program (SIGTERM, SIGINT, SIGHUP: a logout, a kill, a
// closed terminal), delivered on the event loop instead of ending the process where it
// stands, so the program ends as when its window is closed: unsaved work is asked about and
// the open-request socket is cleaned up. One object at a time; its handlers stay until it goes.

#include <QObject>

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
    QSocketNotifier *m_notifier = nullptr;
};
