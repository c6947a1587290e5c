#include "PartSettingsPath.h"

#include <QDir>
#include <QStandardPaths>

QString PartSettingsPath()
{
#ifdef Q_OS_WIN
    // The roaming application data, which follows the user to other PCs; the recovery files stay
    // in %LOCALAPPDATA%\Korlavo, with the machine.
    const QString base = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
    return base + QStringLiteral("/Korlavo/part-settings.csv");
}
