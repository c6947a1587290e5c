/*
 * Deletes a key with its whole subtree, then deletes its parent too, but only if the parent has no
 * subkeys or values left. A parent that cannot be opened or queried is kept.
 */
#include "RegistryKeys.h"

void DeleteKeyAndEmptyParent(HKEY root, const std::wstring &parent, const std::wstring &key)
{
    ::RegDeleteTreeW(root, (parent + L'\\' + key).c_str());
    // RegDeleteKeyW removes a key only while it has no subkeys.
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(root, parent.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return;
    DWORD subkeys = 0, values = 0;
    const bool empty =
        ::RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                           nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
        subkeys == 0 && values == 0;
    ::RegCloseKey(opened);
    if (empty)
        ::RegDeleteKeyW(root, parent.c_str());
}
