#pragma once

// krlv run as a process the way a script runs it. Its messages follow the locale: it runs under
// the C locale, so that they are the ones written in the source whatever the tester's language,
// with `locale` (LANG, LANGUAGE, ...) set on top when a test asks for another.

#include <QProcess>
#include <QProcessEnvironment>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

struct KrlvRun {
    int exitCode;
    std::string out;
    std::string err;
};

inline QProcessEnvironment KrlvEnvironment(const std::map<QString, QString> &locale = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : environment.keys()) {
        if (name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_"))
            environment.remove(name);
    }
    environment.insert("LANG", "C");
    for (const auto &[name, value] : locale)
        environment.insert(name, value);
    return environment;
}

inline KrlvRun Krlv(const QStringList &arguments,
                    [[maybe_unused]] rlim_t addressSpaceLimit = RLIM_INFINITY,
                    const QByteArray &input = {}, const std::map<QString, QString> &locale = {})
{
    QProcess process;
    process.setProcessEnvironment(KrlvEnvironment(locale));
#if !defined(KORLAVO_SANITIZED)
    process.setChildProcessModifier([addressSpaceLimit] {
        const rlimit limit{addressSpaceLimit, addressSpaceLimit};
        ::setrlimit(RLIMIT_AS, &limit);
    });
#endif
    process.start(KRLV_PATH, arguments);
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// The exit code of krlv run in its own mounts when their `prelude` failed.
constexpr int KRLV_PRELUDE_FAILED = 125;

// krlv run in `folder` in a mount namespace of its own, once the shell commands `prelude` have
// changed what it sees there (unmounted /proc, mounted a small file system); the machine's own
// mounts stay as they are. Nothing where that cannot be arranged: it needs root, as CI has.
inline std::optional<KrlvRun> KrlvInOwnMounts(const QString &prelude, const QStringList &arguments,
                                              const QString &folder)
{
    if (::geteuid() != 0 || QProcess::execute("unshare", {"--mount", "true"}) != 0)
        return std::nullopt;
    QProcess process;
    process.setProcessEnvironment(KrlvEnvironment());
    process.setWorkingDirectory(folder);
    process.start("unshare",
                  QStringList{"--mount", "--propagation", "private", "sh", "-c",
                              "(" + prelude + ") || exit " + QString::number(KRLV_PRELUDE_FAILED) +
                                  "; exec \"$0\" \"$@\"",
                              KRLV_PATH} +
                      arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return KrlvRun{process.exitCode(), process.readAllStandardOutput().toStdString(),
                   process.readAllStandardError().toStdString()};
}
