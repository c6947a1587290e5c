// The open-request pipe's name and who may use it: the user's account and session name it, and
// what the program makes with its security descriptor is the user's own.

#include "windows/OpenRequestPipe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OpenRequestPipeName, NamesTheUserAndTheSession)
{
    const struct {
        std::wstring sid;
        DWORD session;
        std::wstring name;
    } cases[] = {
        {L"S-1-5-21-1004336348-1177238915-682003330-1001", 1,
         L"\\\\.\\pipe\\Korlavo-S-1-5-21-1004336348-1177238915-682003330-1001-1"},
        {L"S-1-5-21-1004336348-1177238915-682003330-1001", 2,
         L"\\\\.\\pipe\\Korlavo-S-1-5-21-1004336348-1177238915-682003330-1001-2"},
        {L"S-1-5-21-1004336348-1177238915-682003330-1002", 1,
         L"\\\\.\\pipe\\Korlavo-S-1-5-21-1004336348-1177238915-682003330-1002-1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OpenRequestPipeName(c.sid, c.session), c.name);
}

TEST(OpenRequestPipeName, OfThisProcessNamesItsUser)
{
    const std::wstring sid = CurrentUserSid();
    ASSERT_EQ(sid.rfind(L"S-1-", 0), 0u);
    const std::wstring name = CurrentOpenRequestPipeName();
    EXPECT_EQ(name.rfind(L"\\\\.\\pipe\\Korlavo-" + sid + L'-', 0), 0u);
}

TEST(OpenRequestPipeSecurity, MakesAPipeOfTheUsersOwn)
{
    UserOnlySecurity security;
    ASSERT_NE(security.Attributes(), nullptr);
    const std::wstring name =
        L"\\\\.\\pipe\\KorlavoTest-" + std::to_wstring(::GetCurrentProcessId());
    const HANDLE server = ::CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE, PIPE_TYPE_BYTE, 1, 64,
        64, 0, security.Attributes());
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    const HANDLE client = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(client, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(PipeOwnedByCurrentUser(client));
    // A second program of the user cannot make the pipe anew while it exists.
    EXPECT_EQ(::CreateNamedPipeW(name.c_str(),
                                 PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                 PIPE_TYPE_BYTE, 1, 64, 64, 0, security.Attributes()),
              INVALID_HANDLE_VALUE);
    ::CloseHandle(client);
    ::CloseHandle(server);
}

} // namespace
