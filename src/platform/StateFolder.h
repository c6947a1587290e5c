#pragma once

// The program's private state folder, $XDG_STATE_HOME/korlavo (~/.local/state/korlavo when the
// variable is unset): made with mode 0700, and used only while it is a real folder of this user,
// whose mode is then made 0700 again if it was not. Qt Core.

#include <QString>

// The folder, made where missing; empty after saying on the error output why it cannot be used.
QString PrivateStateFolder();
