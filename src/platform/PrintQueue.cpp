#include "PrintQueue.h"

#include <cups/cups.h>

#include <memory>
#include <string>

namespace {

struct HttpClose {
    void operator()(http_t *http) const { httpClose(http); }
};

// Any read or write waiting longer than the limit gives up instead of waiting for ever, and
// says so in `timedOut`.
int GiveUp(http_t *, void *timedOut)
{
    *static_cast<bool *>(timedOut) = true;
    return 0;
}

std::unique_ptr<http_t, HttpClose> ConnectToScheduler(bool &timedOut)
{
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                PRINT_TIME_LIMIT_SECONDS * 1000, nullptr);
    if (http)
        httpSetTimeout(http, PRINT_TIME_LIMIT_SECONDS, GiveUp, &timedOut);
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

PrintOutcome PrintPdf(const std::string &printerName, const std::string &pdfPath,
                      const std::string &title, int copies)
{
    PrintOutcome outcome{PrintProblem::None, printerName};
    // Without a scheduler there is no printer at all.
    bool timedOut = false;
    const auto http = ConnectToScheduler(timedOut);
    if (!http)
        return {PrintProblem::NoPrinter, printerName};
    cups_dest_t *dest =
        cupsGetNamedDest(http.get(), printerName.empty() ? nullptr : printerName.c_str(), nullptr);
    if (!dest)
        return {timedOut ? PrintProblem::NoAnswer : PrintProblem::NoPrinter, printerName};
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
        outcome.problem = timedOut ? PrintProblem::NoAnswer
                          : cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS
                              ? PrintProblem::NotAccepting
                              : PrintProblem::NotSubmitted;
        return outcome;
    }
    const ipp_jstate_t jobState = JobState(http.get(), outcome.printer, job);
    if (timedOut)
        outcome.problem = PrintProblem::NoAnswer;
    else if (jobState == IPP_JSTATE_STOPPED || jobState == IPP_JSTATE_CANCELED ||
             jobState == IPP_JSTATE_ABORTED)
        outcome.problem = PrintProblem::JobStopped;
    return outcome;
}
