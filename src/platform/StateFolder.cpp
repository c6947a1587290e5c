/*
 * Finds or makes the per-user state folder. It accepts the folder only when lstat shows a real
 * folder, not a link, owned by the effective user, whose mode is 0700 or can be made 0700 by
 * chmod.
 */
#include "StateFolder.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

QString PrivateStateFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    const QString folder = base + QStringLiteral("/korlavo");
    const QByteArray name = QFile::encodeName(folder);
    // The result of the folder's own mkdir is not checked: an existing folder and a failure are
    // both judged by the lstat below.
    QDir().mkpath(base);
    ::mkdir(name.constData(), 0700);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid() ||
        ((status.st_mode & 07777) != 0700 && ::chmod(name.constData(), 0700) != 0)) {
        std::fprintf(stderr,
                     "korlavo: %s is not this user's folder; unsaved records are not kept "
                     "for recovery\n",
                     name.constData());
        return {};
    }
    return folder;
}
