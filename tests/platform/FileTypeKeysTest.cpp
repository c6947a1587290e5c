// The record file type's registry entries as the shell reads them, written under a classes key
// of the test's own in the build's Wine folder.

#include "windows/FileTypeKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The path contains a space, so every expected command and icon value puts it in double quotes;
// the shell would otherwise split the command line at that space.
const std::wstring kProgram = L"C:\\Program Files\\Korlavo\\korlavo.exe";

// Each test writes under its own key below HKEY_CURRENT_USER; the process id in the name keeps
// runs started side by side apart.
class FileTypeKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the key cannot be made, the test stops here and m_classes stays nullptr.
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0,
                                    KEY_ALL_ACCESS, nullptr, &m_classes, nullptr),
                  ERROR_SUCCESS);
    }
    // The handle is closed first, then the whole tree, with every subkey the test wrote, is
    // deleted.
    void TearDown() override
    {
        ::RegCloseKey(m_classes);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
    }

    // An empty name reads the key's default value. A missing key or value, or one that is not a
    // string, gives nullopt, so an absent value can be told apart from an empty one such as
    // NullFile's "".
    std::optional<std::wstring> Value(const std::wstring &key, const std::wstring &name = {}) const
    {
        wchar_t value[520] = {};
        // RegGetValueW takes the size in bytes, so this is 1040 for 520 wide characters.
        DWORD size = sizeof value;
        if (::RegGetValueW(m_classes, key.c_str(), name.empty() ? nullptr : name.c_str(),
                           RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }

    const std::wstring m_path =
        L"Software\\KorlavoTests\\Classes" + std::to_wstring(::GetCurrentProcessId());
    HKEY m_classes = nullptr;
};

TEST_F(FileTypeKeysTest, NameTheProgramQuotedForTheIconAndEveryVerb)
{
    ASSERT_TRUE(WriteFileTypeEntries(m_classes, kProgram));
    const struct {
        std::wstring key, name, value;
    } expected[] = {
        {L"Korlavo.Document", {}, L"Korlavo.Document"},
        {L"Korlavo.Document\\DefaultIcon", {}, L"\"" + kProgram + L"\",1"},
        {L"Korlavo.Document\\shell\\open\\command", {}, L"\"" + kProgram + L"\" \"%1\""},
        {L"Korlavo.Document\\shell\\print\\command", {}, L"\"" + kProgram + L"\" /p \"%1\""},
        {L"Korlavo.Document\\shell\\printto\\command", {},
         L"\"" + kProgram + L"\" /pt \"%1\" \"%2\" \"%3\" \"%4\""},
        {L".krlv", {}, L"Korlavo.Document"},
        {L".krlv\\ShellNew", L"NullFile", L""},
    };
    // The streamed key narrows each wide character to char, which is enough to name the failing
    // ASCII key.
    for (const auto &entry : expected)
        EXPECT_EQ(Value(entry.key, entry.name), entry.value) << std::string(
            entry.key.begin(), entry.key.end());
}

TEST_F(FileTypeKeysTest, LeaveAnExtensionThatAnotherTypeHasAlone)
{
    HKEY extension = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(m_classes, L".krlv", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                &extension, nullptr),
              ERROR_SUCCESS);
    // sizeof counts the terminating null, which the REG_SZ data then carries.
    const wchar_t other[] = L"Other.Document";
    ::RegSetValueExW(extension, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(other),
                     sizeof other);
    ::RegCloseKey(extension);

    ASSERT_TRUE(WriteFileTypeEntries(m_classes, kProgram));
    EXPECT_EQ(Value(L".krlv"), L"Other.Document");
    EXPECT_EQ(Value(L".krlv\\ShellNew", L"NullFile"), std::nullopt);
    EXPECT_EQ(Value(L"Korlavo.Document\\shell\\open\\command"), L"\"" + kProgram + L"\" \"%1\"");
}

TEST_F(FileTypeKeysTest, FollowTheProgramWhereItMoved)
{
    ASSERT_TRUE(WriteFileTypeEntries(m_classes, L"C:\\Old\\korlavo.exe"));
    // The second call must overwrite the icon and commands that the first call wrote for the old
    // path.
    ASSERT_TRUE(WriteFileTypeEntries(m_classes, kProgram));
    EXPECT_EQ(Value(L"Korlavo.Document\\DefaultIcon"), L"\"" + kProgram + L"\",1");
    EXPECT_EQ(Value(L"Korlavo.Document\\shell\\print\\command"),
              L"\"" + kProgram + L"\" /p \"%1\"");
}

} // namespace
