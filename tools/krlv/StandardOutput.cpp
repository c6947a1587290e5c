#include "StandardOutput.h"

#include "FileError.h"
#include "KrlvExit.h"
#include "Messages.h"

#include <cerrno>
#include <iostream>

int FlushStandardOutput(int exitCode)
{
    errno = 0;
    std::cout.flush();
    if (std::cout)
        return exitCode;
    // Where an earlier write failed, the reason may be gone by now.
    const bool diskFull = FileErrorCauseFromErrno(errno) == FileErrorCause::DiskFull;
    std::cerr << "krlv: "
              << (diskFull ? Tr("cannot write the output: the disk is full")
                           : Tr("cannot write the output"))
              << '\n';
    return KRLV_EXIT_FAILURE;
}
