#pragma once

// Reading the codes on a record's photo off the user-interface thread: the photo is loaded
// through the one picture loader and searched on a worker; Finished follows on the caller's
// thread. One reading at a time; the object waits for it when it goes.

#include "LabelCodes.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <vector>

class LabelReader : public QObject {
    Q_OBJECT
public:
    explicit LabelReader(QObject *parent = nullptr) : QObject(parent) {}
    ~LabelReader() override;

    // Starts reading the photo at `path`; false while a reading is under way.
    bool Read(const QString &path);
    bool Busy() const { return m_worker && m_worker->isRunning(); }

signals:
    // `loaded` is false when the photo could not be read; `codes` then is empty.
    void Finished(const std::vector<LabelCode> &codes, bool loaded);

private:
    QThread *m_worker = nullptr;
    std::vector<LabelCode> m_codes;
    bool m_loaded = false;
};
