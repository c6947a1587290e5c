// The open requests the program takes from its socket: only well-formed opens, and the socket
// belongs to the first server that binds it.

#include "OpenRequestClient.h"
#include "OpenRequestServer.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

struct RequestCase {
    QByteArray line;
    std::optional<QString> path;
};

// The line with its bytes outside printable ASCII as \xNN, so every case has a name of its own.
void PrintTo(const RequestCase &c, std::ostream *out)
{
    for (const char byte : c.line) {
        if (byte > ' ' && byte < 0x7f && byte != '[' && byte != ']')
            *out << byte;
        else
            *out << "\\x" << QByteArray(1, byte).toHex().toStdString();
    }
}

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

// A later server never takes over a live socket, and leaves it to its owner at the end.
TEST(OpenRequestSocket, BelongsToTheFirstServerUntilItEnds)
{
    QTemporaryDir runtime;
    const QString socket = runtime.filePath("system");
    struct stat bound {};
    auto first = std::make_unique<OpenRequestServer>([](const QString &) { return true; });
    ASSERT_TRUE(first->Listen(socket));
    ASSERT_EQ(::stat(QFile::encodeName(socket).constData(), &bound), 0);
    {
        OpenRequestServer later([](const QString &) { return false; });
        EXPECT_FALSE(later.Listen(socket));
    }
    struct stat now {};
    ASSERT_EQ(::stat(QFile::encodeName(socket).constData(), &now), 0);
    EXPECT_EQ(now.st_ino, bound.st_ino);
    EXPECT_EQ(Ask(socket, OpenLine("/a.krlv") + "\n"), "ok\n");

    // Once its owner has ended, a socket left behind is taken over.
    first.reset();
    EXPECT_FALSE(QFile::exists(socket));
    OpenRequestServer next([](const QString &) { return false; });
    ASSERT_TRUE(next.Listen(socket));
    EXPECT_EQ(Ask(socket, OpenLine("/a.krlv") + "\n"), "failed\n");
}

TEST(OpenRequestSocket, IsRemovedAtTheEndOnlyWhileItIsStillTheOneBound)
{
    QTemporaryDir runtime;
    const QString socket = runtime.filePath("system");
    auto server = std::make_unique<OpenRequestServer>([](const QString &) { return true; });
    ASSERT_TRUE(server->Listen(socket));
    // Someone else's socket now has the name.
    ASSERT_TRUE(QFile::remove(socket));
    const int other = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, QFile::encodeName(socket).constData());
    ASSERT_EQ(::bind(other, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    server.reset();
    EXPECT_TRUE(QFileInfo::exists(socket));
    ::close(other);
}

} // namespace
