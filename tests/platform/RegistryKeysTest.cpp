// Removing the program's settings from the registry, under a key of the test's own in the
// build's Wine folder: the program's key with all below it goes, and the key phrase's level
// with it unless something else is kept there.

#include "windows/RegistryKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::wstring kTestRoot = L"Software\\KorlavoTests" + std::to_wstring(::GetCurrentProcessId());
const std::wstring kPhrase = kTestRoot + L"\\Korlavo by BELNORA";

void SetValue(const std::wstring &key, const wchar_t *name, const std::wstring &value)
{
    ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_SZ, value.c_str(),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

bool Exists(const std::wstring &key)
{
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(opened);
    return true;
}

TEST(DeleteKeyAndEmptyParent, TakesThePhrasesLevelOnlyWhenNothingElseIsThere)
{
    const struct {
        const char *beside;
        std::wstring otherKey;    // another program's key beside ours, or none
        std::wstring phraseValue; // a value of the phrase's level itself, or none
        bool phraseLeft;
    } cases[] = {
        {"nothing", {}, {}, false},
        {"another program's key", L"Other", {}, true},
        {"a value of the phrase's own", {}, L"kept", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.beside);
        SetValue(kPhrase + L"\\Korlavo\\Recent File List", L"File1", L"C:\\reels\\a.krlv");
        SetValue(kPhrase + L"\\Korlavo\\Settings", L"PreviewPages", L"2");
        if (!c.otherKey.empty())
            SetValue(kPhrase + L'\\' + c.otherKey, L"Value", L"kept");
        if (!c.phraseValue.empty())
            SetValue(kPhrase, L"Value", c.phraseValue);

        DeleteKeyAndEmptyParent(HKEY_CURRENT_USER, kPhrase, L"Korlavo");
        EXPECT_FALSE(Exists(kPhrase + L"\\Korlavo"));
        EXPECT_EQ(Exists(kPhrase), c.phraseLeft);
        if (!c.otherKey.empty()) {
            EXPECT_TRUE(Exists(kPhrase + L'\\' + c.otherKey));
        }
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot.c_str());
        ::RegDeleteKeyW(HKEY_CURRENT_USER, kTestRoot.c_str());
    }
}

} // namespace
