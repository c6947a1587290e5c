#include "PrintQueue.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<std::chrono::milliseconds::rep> g_timeLimitMs{PRINT_TIME_LIMIT.count()};

Clock::time_point Deadline()
{
    return Clock::now() + std::chrono::milliseconds(g_timeLimitMs.load());
}

// How often a wait for the scheduler looks at the clock and the cancel flag.
constexpr double kWaitStepSeconds = 0.25;

struct HttpClose {
    void operator()(http_t *http) const { httpClose(http); }
};

// One print's wait for the scheduler: all its steps share one deadline, and the user may end
// it sooner.
struct Wait {
    Clock::time_point deadline;
    const std::atomic<bool> *cancel;
    bool timedOut = false;
    bool canceled = false;

    bool Over()
    {
        canceled = canceled || (cancel && cancel->load());
        timedOut = timedOut || Clock::now() >= deadline;
        return canceled || timedOut;
    }
    PrintProblem Problem() const
    {
        return canceled ? PrintProblem::Canceled : PrintProblem::NoAnswer;
    }
};

// Called while a read or write waits: go on waiting until the deadline or the user's cancel.
int GoOnWaiting(http_t *, void *wait)
{
    return static_cast<Wait *>(wait)->Over() ? 0 : 1;
}

std::unique_ptr<http_t, HttpClose> ConnectToScheduler(Wait &wait)
{
    // Connecting is waited for in steps too, so a cancel is seen while it lasts.
    http_t *http = nullptr;
    while (!http && !wait.Over()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(wait.deadline - Clock::now());
        http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                            static_cast<int>(std::min<long long>(left.count(), 250)), nullptr);
        if (!http && errno != ETIMEDOUT && errno != EINPROGRESS && errno != EAGAIN)
            break;
    }
    if (http)
        httpSetTimeout(http, kWaitStepSeconds, GoOnWaiting, &wait);
    return std::unique_ptr<http_t, HttpClose>(http);
}

// The state the scheduler gives the job once it has it.
ipp_jstate_t JobState(http_t *http, const std::string &printer, int id)
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, printer.c_str(), 0, CUPS_WHICHJOBS_ALL);
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    for (int i = 0; i < count; ++i) {
        if (jobs[i].id == id)
            state = jobs[i].state;
    }
    cupsFreeJobs(count, jobs);
    return state;
}

} // namespace

void SetPrintTimeLimit(std::chrono::milliseconds limit)
{
    g_timeLimitMs = limit.count();
}

PrintProblem SchedulerAnswer(const std::atomic<bool> *cancel)
{
    Wait wait{Deadline(), cancel};
    const auto http = ConnectToScheduler(wait);
    if (http) {
        cups_dest_t *dests = nullptr;
        const int count = cupsGetDests2(http.get(), &dests);
        cupsFreeDests(count, dests);
    }
    return wait.canceled || wait.timedOut ? wait.Problem() : PrintProblem::None;
}

PrintOutcome PrintPdf(const std::string &printerName, const std::string &pdfPath,
                      const std::string &title, int copies, const std::atomic<bool> *cancel)
{
    PrintOutcome outcome{PrintProblem::None, printerName};
    Wait wait{Deadline(), cancel};
    const auto http = ConnectToScheduler(wait);
    // Without a scheduler there is no printer at all.
    if (!http)
        return {wait.canceled || wait.timedOut ? wait.Problem() : PrintProblem::NoPrinter,
                printerName};
    cups_dest_t *dest =
        cupsGetNamedDest(http.get(), printerName.empty() ? nullptr : printerName.c_str(), nullptr);
    if (!dest)
        return {wait.canceled || wait.timedOut ? wait.Problem() : PrintProblem::NoPrinter,
                printerName};
    outcome.printer = dest->name;
    const char *accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char *printerState = cupsGetOption("printer-state", dest->num_options, dest->options);
    const bool refuses = accepting && std::string(accepting) == "false";
    const bool stopped =
        printerState && std::string(printerState) == std::to_string(IPP_PSTATE_STOPPED);
    cupsFreeDests(1, dest);
    if (refuses)
        return {PrintProblem::NotAccepting, outcome.printer};
    if (stopped)
        return {PrintProblem::QueueStopped, outcome.printer};

    int optionCount = 0;
    cups_option_t *options = nullptr;
    optionCount = cupsAddOption("copies", std::to_string(copies).c_str(), optionCount, &options);
    const int job = cupsPrintFile2(http.get(), outcome.printer.c_str(), pdfPath.c_str(),
                                   title.c_str(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (job == 0) {
        outcome.problem = wait.canceled || wait.timedOut ? wait.Problem()
                          : cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS
                              ? PrintProblem::NotAccepting
                              : PrintProblem::NotSubmitted;
        return outcome;
    }
    const ipp_jstate_t jobState = JobState(http.get(), outcome.printer, job);
    if (wait.canceled || wait.timedOut)
        outcome.problem = wait.Problem();
    else if (jobState == IPP_JSTATE_STOPPED || jobState == IPP_JSTATE_CANCELED ||
             jobState == IPP_JSTATE_ABORTED)
        outcome.problem = PrintProblem::JobStopped;
    return outcome;
}
