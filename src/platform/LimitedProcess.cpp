/*
 * Sets resource limits inside the child after fork, before its program runs.
 */
#include "LimitedProcess.h"

#include <sys/resource.h>

void LimitChildProcess(QProcess &process, std::uint64_t memoryBytes)
{
    process.setChildProcessModifier([memoryBytes] {
        // Core files are disabled, soft and hard limit alike.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
#ifndef KORLAVO_SANITIZED
        const rlimit memory{memoryBytes, memoryBytes};
        ::setrlimit(RLIMIT_AS, &memory);
#else
        static_cast<void>(memoryBytes);
#endif
    });
}
