/*
 * Submits a PDF to a CUPS queue and reports what became of it as a PrintProblem. Each call builds
 * a Wait holding one deadline, taken from the shared time limit, and the caller's cancel flag.
 * ConnectToScheduler connects in short steps and installs GoOnWaiting as the connection's timeout
 * callback, so later libcups requests on that connection give up once Wait::Over turns true.
 * PrintPdf checks the named or default destination's state, matches a label size against the
 * queue's media, submits with copies and media-col options, then asks for the new job's state.
 * SchedulerAnswer only connects and lists destinations, to see whether the scheduler answers in
 * time.
 */
#include "PrintQueue.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Read once per print by Deadline, so a new limit applies to prints started afterwards and not to
// one already waiting; atomic so a setter and a print need no lock.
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
struct DestFree {
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
struct DestInfoFree {
    void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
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
        // Both flags are sticky: once seen, a cancel or timeout stays reported even if the flag is
        // cleared later. Problem() gives a cancel precedence over a timeout.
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
    // libcups keeps waiting while the callback returns nonzero and gives up the pending read or
    // write when it returns zero.
    return static_cast<Wait *>(wait)->Over() ? 0 : 1;
}

std::unique_ptr<http_t, HttpClose> ConnectToScheduler(Wait &wait)
{
    // Connecting is waited for in steps too, so a cancel is seen while it lasts.
    http_t *http = nullptr;
    // Example: with the deadline 60 s away, each attempt waits at most 250 ms, so a cancel is seen
    // within about a quarter second. Near the deadline, an attempt gets only the time left.
    while (!http && !wait.Over()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(wait.deadline - Clock::now());
        http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                            static_cast<int>(std::min<long long>(left.count(), 250)), nullptr);
        // Only errors meaning the attempt ran out of time lead to another try; any other failure
        // ends the loop without a connection.
        if (!http && errno != ETIMEDOUT && errno != EINPROGRESS && errno != EAGAIN)
            break;
    }
    // kWaitStepSeconds sets how often GoOnWaiting runs while a read or write is blocked.
    if (http)
        httpSetTimeout(http, kWaitStepSeconds, GoOnWaiting, &wait);
    return std::unique_ptr<http_t, HttpClose>(http);
}

// The state the scheduler gives the job once it has it.
ipp_jstate_t JobState(http_t *http, const std::string &printer, int id)
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, printer.c_str(), 0, CUPS_WHICHJOBS_ALL);
    // Starts as pending, so a job missing from the list reads as not stopped. When the query
    // fails, count is not positive and the loop does nothing.
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    for (int i = 0; i < count; ++i) {
        if (jobs[i].id == id)
            state = jobs[i].state;
    }
    cupsFreeJobs(count, jobs);
    return state;
}

// The media sizes and types the queue tells of; none where it tells none.
struct QueueMedia {
    std::vector<MediumSize> sizes;
    std::vector<std::string> types;
};

QueueMedia ReadQueueMedia(http_t *http, cups_dest_t *dest)
{
    QueueMedia media;
    // Without destination info the result has no sizes, and PrintPdf then treats the queue as a
    // raw one that takes pages as they are.
    const std::unique_ptr<cups_dinfo_t, DestInfoFree> info(cupsCopyDestInfo(http, dest));
    if (!info)
        return media;
    const int count = cupsGetDestMediaCount(http, dest, info.get(), CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (cupsGetDestMediaByIndex(http, dest, info.get(), i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            media.sizes.push_back({size.width, size.length});
    }
    ipp_attribute_t *types = cupsFindDestSupported(http, dest, info.get(), "media-type");
    for (int i = 0; i < ippGetCount(types); ++i) {
        if (const char *type = ippGetString(types, i, nullptr))
            media.types.emplace_back(type);
    }
    return media;
}

// The job's medium as IPP names it: the scheduler gives a PPD's queue the PPD's own PageSize
// and MediaType for it. Made of numbers and our own keyword only.
std::string MediaCol(const LabelMedium &medium)
{
    // Example: width 6200, length 10000 and type "labels" give {media-size={x-dimension=6200
    // y-dimension=10000} media-type=labels}.
    std::string col = "{media-size={x-dimension=" + std::to_string(medium.size.width) +
                      " y-dimension=" + std::to_string(medium.size.length) + "}";
    if (!medium.type.empty())
        col += " media-type=" + medium.type;
    return col + "}";
}

} // namespace

void SetPrintTimeLimit(std::chrono::milliseconds limit)
{
    // Only prints that call Deadline after this see the new limit.
    g_timeLimitMs = limit.count();
}

PrintProblem SchedulerAnswer(const std::atomic<bool> *cancel)
{
    // Only the connect and one destination listing are timed; the list is freed at once, since
    // only the fact of a reply matters.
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
                      const std::string &title, int copies, const std::atomic<bool> *cancel,
                      std::optional<MillimetreSize> label)
{
    PrintOutcome outcome{PrintProblem::None, printerName, {}};
    Wait wait{Deadline(), cancel};
    const auto http = ConnectToScheduler(wait);
    // Without a scheduler there is no printer at all.
    if (!http)
        return {wait.canceled || wait.timedOut ? wait.Problem() : PrintProblem::NoPrinter,
                printerName,
                {}};
    // An empty name passes nullptr, which asks libcups for the default destination.
    const std::unique_ptr<cups_dest_t, DestFree> dest(
        cupsGetNamedDest(http.get(), printerName.empty() ? nullptr : printerName.c_str(), nullptr));
    if (!dest)
        return {wait.canceled || wait.timedOut ? wait.Problem() : PrintProblem::NoPrinter,
                printerName,
                {}};
    // Holds the destination's real name, so the job goes to it and the report names the default
    // queue too.
    outcome.printer = dest->name;
    const char *accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char *printerState = cupsGetOption("printer-state", dest->num_options, dest->options);
    // Both checks run before any media query or submission, so a refusing or stopped queue fails
    // without a job. printer-state is compared with the decimal text of IPP_PSTATE_STOPPED.
    if (accepting && std::string(accepting) == "false")
        return {PrintProblem::NotAccepting, outcome.printer, {}};
    if (printerState && std::string(printerState) == std::to_string(IPP_PSTATE_STOPPED))
        return {PrintProblem::QueueStopped, outcome.printer, {}};

    std::optional<LabelMedium> medium;
    if (label) {
        const QueueMedia media = ReadQueueMedia(http.get(), dest.get());
        // ReadQueueMedia makes scheduler requests, so a wait that ran out or was canceled during
        // them ends the print here.
        if (wait.canceled || wait.timedOut)
            return {wait.Problem(), outcome.printer, {}};
        medium = MatchLabelMedium(media.sizes, media.types, *label);
        // With no match but a list of sizes, the print fails with that list. With no sizes at all,
        // medium stays empty and the pages go without media-col.
        if (!medium && !media.sizes.empty())
            return {PrintProblem::SizeNotOffered, outcome.printer, OfferedSizes(media.sizes)};
    }

    int optionCount = 0;
    cups_option_t *options = nullptr;
    optionCount = cupsAddOption("copies", std::to_string(copies).c_str(), optionCount, &options);
    if (medium)
        optionCount = cupsAddOption("media-col", MediaCol(*medium).c_str(), optionCount, &options);
    const int job = cupsPrintFile2(http.get(), outcome.printer.c_str(), pdfPath.c_str(),
                                   title.c_str(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    // A job id of 0 means submission failed; a cancel or timeout takes precedence over the
    // scheduler's last error in explaining it.
    if (job == 0) {
        outcome.problem = wait.canceled || wait.timedOut ? wait.Problem()
                          : cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS
                              ? PrintProblem::NotAccepting
                              : PrintProblem::NotSubmitted;
        return outcome;
    }
    // One query right after submission catches a job the scheduler stopped, canceled or aborted at
    // once; a job that fails later still reports None.
    const ipp_jstate_t jobState = JobState(http.get(), outcome.printer, job);
    // The wait is checked first because a cut-short job query leaves the pending default, which
    // would otherwise read as success.
    if (wait.canceled || wait.timedOut)
        outcome.problem = wait.Problem();
    else if (jobState == IPP_JSTATE_STOPPED || jobState == IPP_JSTATE_CANCELED ||
             jobState == IPP_JSTATE_ABORTED)
        outcome.problem = PrintProblem::JobStopped;
    return outcome;
}
