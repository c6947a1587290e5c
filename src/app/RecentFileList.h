#pragma once

// The four most recently used document paths, most recent first, as kept in the settings
// group "Recent File List" (File1..File4). Paths compare with letter case, as Linux does.

#include <QSettings>
#include <QString>

#include <array>

class RecentFileList {
public:
    static constexpr int kCapacity = 4;

    // Read compacted: a missing or empty entry leaves no gap, so "&1" is always the first path.
    void ReadList(QSettings &settings);
    // The group is rewritten whole; empty entries are skipped and the rest numbered from 1.
    void WriteList(QSettings &settings) const;

    // A listed path moves to the top; a new one goes there and, with the list full, the oldest
    // falls off.
    void Add(const QString &path);
    // The later entries move up one place.
    void Remove(int index);

    const std::array<QString, kCapacity> &Entries() const { return m_entries; }

private:
    std::array<QString, kCapacity> m_entries;
};

// The name entry `path` shows in the File menu: the file title alone for a file in
// `currentFolder`; otherwise the path shortened to `maxBytes` bytes of ANSI text (a double-byte
// character counts two) as "volume\...\last folders\file title", where the volume is a drive
// and its first folder, a server and its share, or "/" and the first folder; the file title
// alone when not even "volume\...\file title" fits. Paths in either style: "C:\dir\a.krlv",
// "\\server\share\a.krlv" or "/home/u/a.krlv".
QString RecentFileDisplayName(const QString &path, const QString &currentFolder, int maxBytes = 30);
