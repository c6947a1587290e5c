#include "LimitedProcess.h"

#include <windows.h>

// The child joins a job object that holds its memory and ends it with the job: the job's
// handle is kept by the QProcess, so the child ends at the latest when the process object goes.
// Windows writes no core files.
void LimitChildProcess(QProcess &process, std::uint64_t memoryBytes)
{
    QObject::connect(&process, &QProcess::started, &process, [&process, memoryBytes] {
        const HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
        if (!job)
            return;
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags =
            JOB_OBJECT_LIMIT_PROCESS_MEMORY | JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        limits.ProcessMemoryLimit = static_cast<SIZE_T>(memoryBytes);
        const HANDLE child = ::OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE,
                                           static_cast<DWORD>(process.processId()));
        if (child) {
            ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits,
                                      sizeof limits);
            ::AssignProcessToJobObject(job, child);
            ::CloseHandle(child);
        }
        QObject::connect(&process, &QObject::destroyed, [job] { ::CloseHandle(job); });
    });
}
