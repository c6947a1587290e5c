#include "PhotoHelper.h"

#include <QCoreApplication>
#include <QFileInfo>

QString PhotoHelperProgram()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/krlv-photo");
    return QFileInfo(beside).isExecutable() ? beside : QStringLiteral(KORLAVO_BUILT_PHOTO_HELPER);
}
