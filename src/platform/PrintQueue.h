#pragma once

// Sends a finished PDF to a print queue through the CUPS scheduler and tells what became of it,
// which Qt's own printing does not: a queue that refuses jobs, a job that is stopped or
// aborted at once, and a scheduler that does not answer are failures, never a silent success.
// Labels go on the queue's own medium for their size (LabelMediumMatch). Plain C++ over libcups.

#include "LabelMediumMatch.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

enum class PrintProblem {
    None,
    NoPrinter,      // no default printer, or none by that name
    NotAccepting,   // the queue refuses new jobs
    QueueStopped,   // the queue is stopped: a job would wait there, unprinted
    JobStopped,     // the job was refused, stopped, canceled or aborted once submitted
    NoAnswer,       // the scheduler did not answer within the time limit
    NotSubmitted,   // the scheduler would not take the job
    Canceled,       // the user gave up waiting for the scheduler
    SizeNotOffered, // the queue has no medium of the label's size
};

struct PrintOutcome {
    PrintProblem problem = PrintProblem::None;
    std::string printer; // the queue's name, the default one's included
    // SizeNotOffered: the sizes the queue has.
    std::vector<MillimetreSize> offeredSizes;
};

// A print that waits longer than this for the scheduler, all its steps together, fails.
constexpr std::chrono::milliseconds PRINT_TIME_LIMIT{60'000};

// The limit every later print waits at most; tests shorten it.
void SetPrintTimeLimit(std::chrono::milliseconds limit);

// Whether the scheduler answers at all, within the time limit: Qt's print dialog and preview
// ask it for its printers on the window's thread and wait without end on one that does not.
// NoAnswer or Canceled when it does not, else None.
PrintProblem SchedulerAnswer(const std::atomic<bool> *cancel = nullptr);

// Prints `pdfPath` on `printerName`, or on the default queue when it is empty, `copies` times,
// under the job title `title`. `cancel`, when given, is watched while the scheduler is waited
// for: set from another thread, it ends the wait (Canceled), whatever the job became. Pages of
// a `label` size go on the queue's medium of that size, and are refused where it tells sizes
// and has none of it; a queue that tells none (a raw one) takes the pages as they are.
PrintOutcome PrintPdf(const std::string &printerName, const std::string &pdfPath,
                      const std::string &title, int copies = 1,
                      const std::atomic<bool> *cancel = nullptr,
                      std::optional<MillimetreSize> label = std::nullopt);
