#include "RecentFileList.h"

namespace {

constexpr char kSection[] = "Recent File List";

QString EntryName(int position)
{
    return QStringLiteral("File%1").arg(position);
}

} // namespace

void RecentFileList::ReadList(QSettings &settings)
{
    settings.beginGroup(kSection);
    for (int i = 0; i < kCapacity; ++i)
        m_entries[i] = settings.value(EntryName(i + 1)).toString();
    settings.endGroup();
}

void RecentFileList::WriteList(QSettings &settings) const
{
    settings.remove(kSection);
    settings.beginGroup(kSection);
    int position = 0;
    for (const QString &entry : m_entries) {
        if (!entry.isEmpty())
            settings.setValue(EntryName(++position), entry);
    }
    settings.endGroup();
}
