#include "LifecycleFixture.h"
#include "OpenRequestServer.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

struct RequestCase {
    QByteArray line;
    std::optional<QString> path;
};

class OpenRequests : public testing::TestWithParam<RequestCase> {};

TEST_P(OpenRequests, AreOnlyWellFormedOpens)
{
    EXPECT_EQ(ParseOpenRequest(GetParam().line), GetParam().path) << GetParam().line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, OpenRequests,
    testing::Values(RequestCase{"[open(\"/home/u/a.krlv\")]", QString("/home/u/a.krlv")},
                    RequestCase{"[open(\"/home/u/\xE3\x83\xAA.krlv\")]",
                                QString("/home/u/リ.krlv")},
                    RequestCase{"[open(\"\")]", std::nullopt},
                    RequestCase{"[open(\"/a\")][open(\"/b\")]", std::nullopt},
                    RequestCase{"[print(\"/a.krlv\")]", std::nullopt},
                    RequestCase{"[open(/a.krlv)]", std::nullopt},
                    RequestCase{"[open(\"/a\xFF.krlv\")]", std::nullopt},
                    RequestCase{QByteArray("[open(\"/a\0b\")]", 14), std::nullopt},
                    RequestCase{" [open(\"/a.krlv\")]", std::nullopt}));

// Sends one line and waits for the answer, pumping the events of a server in this process.
QByteArray Ask(const QString &socketPath, const QByteArray &line)
{
    QLocalSocket client;
    client.connectToServer(socketPath);
    if (!QTest::qWaitFor([&] { return client.state() == QLocalSocket::ConnectedState; }, 5000))
        return "not connected";
    client.write(line);
    client.flush();
    if (!QTest::qWaitFor([&] { return client.state() == QLocalSocket::UnconnectedState; }, 15000))
        return "not answered";
    return client.readAll();
}

// The program's own open, served from this process, so that its questions can be answered.
class OpenRequestsToTheProgram : public Lifecycle {
protected:
    OpenRequestsToTheProgram()
        : server([this](const QString &path) { return app.OnOpenRequest(path); })
    {
        EXPECT_TRUE(server.Listen(socket));
    }

    QTemporaryDir runtime;
    QString socket = runtime.filePath("system");
    OpenRequestServer server;
};

TEST_F(OpenRequestsToTheProgram, OpenTheFileOrSayWhyNot)
{
    const QString file = MakeRecordFile("asked.krlv", {"asked"});
    EXPECT_EQ(Ask(socket, "[open(\"" + file.toUtf8() + "\")]\n"), "ok\n");
    EXPECT_EQ(Caption(), "Korlavo - asked.krlv");

    const QString missing = Path("missing.krlv");
    EXPECT_EQ(Ask(socket, "[open(\"" + missing.toUtf8() + "\")]\n"), "failed\n");
    EXPECT_EQ(prompts.Texts(), QStringList{missing + " が見つかりませんでした。"});

    EXPECT_EQ(Ask(socket, "[run(\"rm -rf /\")]\n"), "refused\n");
    EXPECT_EQ(Caption(), "Korlavo - asked.krlv");
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST_F(OpenRequestsToTheProgram, OversizedRequestIsDroppedUnanswered)
{
    EXPECT_EQ(Ask(socket, QByteArray(OpenRequestServer::kMaxRequestBytes + 10, 'x')), "");
    EXPECT_TRUE(prompts.shown.empty());
}

// The real program started with "/dde", asked by this process.
TEST(OpenRequestProcess, HiddenProgramOpensWhatItIsAskedAndRefusesTheRest)
{
    QTemporaryDir home;
    QDir(home.path()).mkpath("runtime");
    QFile record(home.filePath("reels.krlv"));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    const auto bytes = WriteRecordFile(ReelRecordTable{});
    record.write(reinterpret_cast<const char *>(bytes.data()),
                 static_cast<qsizetype>(bytes.size()));
    record.close();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(KORLAVO_PATH, {"/dde"});
    const QString socket = home.filePath("runtime/korlavo/system");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socket); }, 10000));

    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(home.filePath("runtime/korlavo")).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    EXPECT_EQ(Ask(socket, "open " + record.fileName().toUtf8() + "\n"), "refused\n");
    EXPECT_EQ(Ask(socket, "[open(\"" + record.fileName().toUtf8() + "\")]\n"), "ok\n");
    program.kill();
    program.waitForFinished(5000);
}

} // namespace
