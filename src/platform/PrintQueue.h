#pragma once

// Sends a finished PDF to a print queue through the CUPS scheduler and tells what became of it,
// which Qt's own printing does not: a queue that refuses jobs, a job that is stopped or
// aborted at once, and a scheduler that does not answer are failures, never a silent success.
// Plain C++ over libcups.

#include <string>

enum class PrintProblem {
    None,
    NoPrinter,    // no default printer, or none by that name
    NotAccepting, // the queue refuses new jobs
    QueueStopped, // the queue is stopped: a job would wait there, unprinted
    JobStopped,   // the job was refused, stopped, canceled or aborted once submitted
    NoAnswer,     // the scheduler did not answer within the time limit
    NotSubmitted, // the scheduler would not take the job
};

struct PrintOutcome {
    PrintProblem problem = PrintProblem::None;
    std::string printer; // the queue's name, the default one's included
};

// A step that waits longer than this for the scheduler fails.
constexpr int PRINT_TIME_LIMIT_SECONDS = 60;

// Prints `pdfPath` on `printerName`, or on the default queue when it is empty, `copies` times,
// under the job title `title`.
PrintOutcome PrintPdf(const std::string &printerName, const std::string &pdfPath,
                      const std::string &title, int copies = 1);
