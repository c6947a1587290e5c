#include "LimitedProcess.h"

#include <sys/resource.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORLAVO_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KORLAVO_ADDRESS_SANITIZER 1
#endif

void LimitChildProcess(QProcess &process, std::uint64_t memoryBytes)
{
    process.setChildProcessModifier([memoryBytes] {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
#ifndef KORLAVO_ADDRESS_SANITIZER
        const rlimit memory{memoryBytes, memoryBytes};
        ::setrlimit(RLIMIT_AS, &memory);
#else
        static_cast<void>(memoryBytes);
#endif
    });
}
