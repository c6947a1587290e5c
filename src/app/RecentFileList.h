#pragma once

// The four most recently used document paths, most recent first, as kept in the settings
// group "Recent File List" (File1..File4).

#include <QSettings>
#include <QString>

#include <array>

class RecentFileList {
public:
    static constexpr int kCapacity = 4;

    // A missing entry reads as empty.
    void ReadList(QSettings &settings);
    // The group is rewritten whole; empty entries are skipped and the rest numbered from 1.
    void WriteList(QSettings &settings) const;

    const std::array<QString, kCapacity> &Entries() const { return m_entries; }

private:
    std::array<QString, kCapacity> m_entries;
};
