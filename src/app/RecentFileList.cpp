/*
 * Keeps the recent-file array, reads it from settings and writes it back, and shortens paths for
 * the File menu. RecentFileDisplayName picks the separator from the path's style and gives the
 * bare name for a file in the current folder. Other paths go to AbbreviatePath, which measures
 * lengths in code-page bytes through QStringToAnsi.
 */
#include "RecentFileList.h"

#include "AnsiText.h"

#include <algorithm>

namespace {

constexpr char kSection[] = "Recent File List";

QString EntryName(int position)
{
    return QStringLiteral("File%1").arg(position);
}

int AnsiLength(const QString &text)
{
    return static_cast<int>(QStringToAnsi(text).size());
}

bool IsWindowsStyle(const QString &path)
{
    // Windows style means a server path or a drive letter followed by ":\".
    return path.startsWith(QStringLiteral("\\\\")) ||
           (path.size() >= 3 && path[0].isLetter() && path[1] == ':' && path[2] == '\\');
}

// Where the volume part ends: after a drive or a server's share, or after "/", and then after
// the first folder where there is one.
qsizetype VolumeEnd(const QString &path, QChar separator)
{
    // "C:\dir\sub\a.krlv" gives 6 ("C:\dir"), "\\server\share\a" gives 14 and "/home/u/a.krlv"
    // gives 5 ("/home").
    qsizetype end = 0;
    if (path.startsWith(QStringLiteral("\\\\")))
        end = path.indexOf(separator, 2);
    else if (separator == '\\')
        end = 2;
    if (end < 0)
        return 0;
    const qsizetype next = path.indexOf(separator, end + 1);
    return next > 0 ? next : end;
}

QString AbbreviatePath(const QString &path, QChar separator, int maxBytes)
{
    const qsizetype nameStart = path.lastIndexOf(separator) + 1;
    const QString name = path.mid(nameStart);
    const int nameBytes = AnsiLength(name);
    // The whole path when it fits; the name alone when even the name does not.
    if (maxBytes >= AnsiLength(path))
        return path;
    if (maxBytes < nameBytes)
        return name;

    const qsizetype volumeEnd = VolumeEnd(path, separator);
    const int volumeBytes = AnsiLength(path.left(volumeEnd));
    const QString ellipsis = QString(separator) + QStringLiteral("...");
    // The shortest form is volume, "\...", a separator and the name; the ellipsis is ASCII, so its
    // length is its byte count.
    if (maxBytes < volumeBytes + ellipsis.size() + 1 + nameBytes)
        return name;
    qsizetype rest = volumeEnd;
    // Drops leading folders one separator at a time; the check above ensures the name's own
    // separator fits. With 20 bytes, "C:\dir\sub\deep\a.krlv" becomes "C:\dir\...\a.krlv".
    while (volumeBytes + ellipsis.size() + AnsiLength(path.mid(rest)) > maxBytes)
        rest = path.indexOf(separator, rest + 1);
    return path.left(volumeEnd) + ellipsis + path.mid(rest);
}

} // namespace

void RecentFileList::ReadList(QSettings &settings)
{
    settings.beginGroup(kSection);
    m_entries = {};
    int filled = 0;
    for (int i = 0; i < kCapacity; ++i) {
        const QString entry = settings.value(EntryName(i + 1)).toString();
        if (!entry.isEmpty())
            m_entries[filled++] = entry;
    }
    settings.endGroup();
}

void RecentFileList::WriteList(QSettings &settings) const
{
    // Removing the group first drops FileN keys left over from a longer list.
    settings.remove(kSection);
    settings.beginGroup(kSection);
    int position = 0;
    for (const QString &entry : m_entries) {
        if (!entry.isEmpty())
            settings.setValue(EntryName(++position), entry);
    }
    settings.endGroup();
}

void RecentFileList::Add(const QString &path)
{
    // [a,b,c,d] plus c gives [c,a,b,d]; plus e gives [e,a,b,c], where the last slot is overwritten
    // when the path is not found.
    auto end = std::find(m_entries.begin(), m_entries.end(), path);
    if (end == m_entries.end())
        --end;
    std::move_backward(m_entries.begin(), end, end + 1);
    m_entries.front() = path;
}

void RecentFileList::Remove(int index)
{
    std::move(m_entries.begin() + index + 1, m_entries.end(), m_entries.begin() + index);
    m_entries.back().clear();
}

QString RecentFileDisplayName(const QString &path, const QString &currentFolder, int maxBytes)
{
    const QChar separator = IsWindowsStyle(path) ? QChar('\\') : QChar('/');
    const Qt::CaseSensitivity folderCase =
        separator == '\\' ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const qsizetype nameStart = path.lastIndexOf(separator) + 1;
    // The folder part without its trailing separator is compared, ignoring case for Windows paths.
    if (path.left(std::max<qsizetype>(nameStart - 1, 0)).compare(currentFolder, folderCase) == 0)
        return path.mid(nameStart);
    return AbbreviatePath(path, separator, maxBytes);
}
