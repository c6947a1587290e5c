#pragma once

// The Windows spooler's word on a printer and on the job just printed there through Qt's
// print support, which tells neither: a printer that is unknown, paused or being deleted, and a
// job that the spooler stopped, failed or deleted, are told as on Linux.

#include "PrintQueue.h"

#include <set>
#include <string>
#include <windows.h>

// NoPrinter, NotAccepting (being deleted), QueueStopped (paused, or set to work offline) or
// None. An empty name is the default printer; `name` receives the printer's own name.
PrintProblem PrinterProblem(const std::wstring &printer, std::wstring &name);

// The jobs `printer` holds now, so that the one printed next is told apart.
std::set<DWORD> PrinterJobs(const std::wstring &printer);

// The job named `document` that `printer` holds now and did not hold in `before`: JobStopped
// where the spooler says it failed, is blocked, paused or deleted; else None, also where it
// waits for paper or is gone already (printed).
PrintProblem NewJobProblem(const std::wstring &printer, const std::set<DWORD> &before,
                           const std::wstring &document);
