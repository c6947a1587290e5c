/*
 * Derives the per-user, per-session pipe name from the process token's user SID and session ID. It
 * also builds a security descriptor that gives that user alone access, and checks who owns a pipe
 * that a client has opened. The token query and SID lookup serve all three.
 */
#include "OpenRequestPipe.h"

#include <aclapi.h>
#include <sddl.h>

#include <memory>

namespace {

// Deleter for memory the system returns through LocalAlloc, here a SID string and a security
// descriptor.
struct LocalMemoryFree {
    void operator()(void *memory) const { ::LocalFree(memory); }
};

// The token user of this process, in a buffer of its own.
std::unique_ptr<char[]> ProcessTokenUser()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return nullptr;
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    auto buffer = std::make_unique<char[]>(size);
    const bool read = size && ::GetTokenInformation(token, TokenUser, buffer.get(), size, &size);
    ::CloseHandle(token);
    return read ? std::move(buffer) : nullptr;
}

PSID UserSid(const std::unique_ptr<char[]> &tokenUser)
{
    // Takes a non-null buffer filled by ProcessTokenUser; the SID points inside it, so the buffer
    // must outlive every use of the SID.
    return reinterpret_cast<TOKEN_USER *>(tokenUser.get())->User.Sid;
}

} // namespace

std::wstring OpenRequestPipeName(const std::wstring &userSid, DWORD session)
{
    // For SID S-1-5-21-1-2-3-1001 in session 1, the name ends in -S-1-5-21-1-2-3-1001-1.
    return L"\\\\.\\pipe\\Korlavo-" + userSid + L'-' + std::to_wstring(session);
}

std::wstring CurrentUserSid()
{
    const auto tokenUser = ProcessTokenUser();
    wchar_t *text = nullptr;
    if (!tokenUser || !::ConvertSidToStringSidW(UserSid(tokenUser), &text))
        return {};
    const std::unique_ptr<wchar_t, LocalMemoryFree> owned(text);
    return text;
}

std::wstring CurrentOpenRequestPipeName()
{
    DWORD session = 0;
    const std::wstring sid = CurrentUserSid();
    if (sid.empty() || !::ProcessIdToSessionId(::GetCurrentProcessId(), &session))
        return {};
    return OpenRequestPipeName(sid, session);
}

UserOnlySecurity::UserOnlySecurity()
{
    // Owned by the user (not by the Administrators group an elevated token would give it), and
    // protected, so nothing is inherited: full access for the user and none for anyone else.
    const std::wstring sid = CurrentUserSid();
    const std::wstring sddl = L"O:" + sid + L"D:P(A;;GA;;;" + sid + L")";
    if (sid.empty() || !::ConvertStringSecurityDescriptorToSecurityDescriptorW(
                           sddl.c_str(), SDDL_REVISION_1, &m_descriptor, nullptr))
        m_descriptor = nullptr;
    // The attributes are filled even without a descriptor; Attributes() returns null then, so they
    // go unused.
    m_attributes.nLength = sizeof m_attributes;
    m_attributes.lpSecurityDescriptor = m_descriptor;
    m_attributes.bInheritHandle = FALSE;
}

UserOnlySecurity::~UserOnlySecurity()
{
    if (m_descriptor)
        ::LocalFree(m_descriptor);
}

bool PipeOwnedByCurrentUser(HANDLE pipe)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                          nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    // The owner SID points into the descriptor, which is held until EqualSid has compared it.
    const std::unique_ptr<void, LocalMemoryFree> owned(descriptor);
    const auto tokenUser = ProcessTokenUser();
    return tokenUser && owner && ::EqualSid(owner, UserSid(tokenUser));
}
