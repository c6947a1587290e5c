#pragma once

// The named pipe that carries open requests on Windows, in place of the local socket: named
// after the user's account and logon session, so each user's session has its own program, and
// reachable by that account alone.

#include <string>
#include <windows.h>

// \\.\pipe\Korlavo-<user's SID>-<session number>.
std::wstring OpenRequestPipeName(const std::wstring &userSid, DWORD session);
// The name for this process's user and session; empty when the system does not tell them.
std::wstring CurrentOpenRequestPipeName();

// The current user's SID as text (S-1-5-21-...), empty when it cannot be read.
std::wstring CurrentUserSid();

// A security descriptor that gives the current user, and no one else, full access: every
// instance of the pipe is made with it.
class UserOnlySecurity {
public:
    UserOnlySecurity();
    ~UserOnlySecurity();
    UserOnlySecurity(const UserOnlySecurity &) = delete;
    UserOnlySecurity &operator=(const UserOnlySecurity &) = delete;
    // Null when it could not be made: then nothing may be created with it.
    SECURITY_ATTRIBUTES *Attributes() { return m_descriptor ? &m_attributes : nullptr; }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes{};
};

// Whether the pipe behind `pipe`, a client's handle, belongs to the current user: another
// account may have made a pipe of that name first, to read what is sent to it.
bool PipeOwnedByCurrentUser(HANDLE pipe);
