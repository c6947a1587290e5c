#include "LockKeys.h"

#include <windows.h>

std::optional<bool> IsLockKeyOn(LockKey key)
{
    static const int kVirtualKeys[] = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};
    // The low bit tells whether the key is toggled on.
    return (::GetKeyState(kVirtualKeys[static_cast<int>(key)]) & 1) != 0;
}
