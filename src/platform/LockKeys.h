#pragma once

// Whether Caps Lock, Num Lock or Scroll Lock is toggled on, asked of the window system.

#include <optional>

enum class LockKey { Caps, Num, Scroll };

// No value where the window system cannot tell (no X11 display, the offscreen platform).
std::optional<bool> IsLockKeyOn(LockKey key);
