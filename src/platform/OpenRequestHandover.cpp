#include "OpenRequestHandover.h"

// The desktop's file managers here start one program per file, as the program did before the
// socket; the socket takes only the desktop's own requests.
std::optional<bool> HandToRunningProgram(const QString &)
{
    return std::nullopt;
}
