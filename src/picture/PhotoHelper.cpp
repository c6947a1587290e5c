/*
 * Picks the helper: the one beside the running executable when it is executable, else the path
 * fixed at build time.
 */
#include "PhotoHelper.h"

#include <QCoreApplication>
#include <QFileInfo>

QString PhotoHelperProgram()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("/krlv-photo.exe");
#else
    const QString name = QStringLiteral("/krlv-photo");
#endif
    const QString beside = QCoreApplication::applicationDirPath() + name;
    return QFileInfo(beside).isExecutable() ? beside : QStringLiteral(KORLAVO_BUILT_PHOTO_HELPER);
}
