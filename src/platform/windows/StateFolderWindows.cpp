#include "StateFolder.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdio>

// %LOCALAPPDATA%\Korlavo: the user's own folder on this machine, private by its inherited ACL,
// and never carried along with a roaming profile.
QString PrivateStateFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = base + QStringLiteral("/Korlavo");
    if (base.isEmpty() || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "korlavo: %s cannot be made; unsaved records are not kept for "
                             "recovery\n",
                     qPrintable(QDir::toNativeSeparators(folder)));
        return {};
    }
    return folder;
}
