#pragma once

// krlv run as a process the way a script runs it. Its messages follow the locale: it runs under
// the C locale, so that they are the ones written in the source whatever the tester's language,
// with `locale` (LANG, LANGUAGE, ...) set on top when a test asks for another.

#include <QProcess>
#include <QProcessEnvironment>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <map>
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
