#include "PartSettingsPath.h"

#include <QStandardPaths>

QString PartSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Korlavo/part-settings.csv");
}
