#include "PrintQueue.h"

#include "Spooler.h"

#include <functional>
#include <vector>

namespace {

struct PrinterHandle {
    explicit PrinterHandle(const std::wstring &name)
    {
        if (!::OpenPrinterW(const_cast<wchar_t *>(name.c_str()), &handle, nullptr))
            handle = nullptr;
    }
    ~PrinterHandle()
    {
        if (handle)
            ::ClosePrinter(handle);
    }
    PrinterHandle(const PrinterHandle &) = delete;
    PrinterHandle &operator=(const PrinterHandle &) = delete;
    HANDLE handle = nullptr;
};

std::wstring DefaultPrinter()
{
    DWORD size = 0;
    ::GetDefaultPrinterW(nullptr, &size);
    std::wstring name(size, L'\0');
    if (!size || !::GetDefaultPrinterW(name.data(), &size))
        return {};
    name.resize(size - 1);
    return name;
}

// What a spooler query gives, in a buffer of its own: asked once for the size, then filled.
std::vector<BYTE> Query(const std::function<BOOL(BYTE *, DWORD, DWORD *)> &query)
{
    DWORD size = 0;
    query(nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (!size || !query(buffer.data(), size, &size))
        return {};
    return buffer;
}

std::vector<JOB_INFO_1W> Jobs(HANDLE printer, std::vector<BYTE> &storage)
{
    DWORD count = 0;
    const auto query = [&](BYTE *buffer, DWORD size, DWORD *needed) {
        return ::EnumJobsW(printer, 0, 0xFFFF, 1, buffer, size, needed, &count);
    };
    storage = Query(query);
    const auto *jobs = reinterpret_cast<const JOB_INFO_1W *>(storage.data());
    return storage.empty() ? std::vector<JOB_INFO_1W>() : std::vector(jobs, jobs + count);
}

} // namespace

void SetPrintTimeLimit(std::chrono::milliseconds) {}

// The spooler is a service of this machine, which Qt's dialogs do not wait on.
PrintProblem SchedulerAnswer(const std::atomic<bool> *)
{
    return PrintProblem::None;
}

// The spooler takes pages, not PDF files: on Windows a print paints on the printer through Qt
// and asks the spooler afterwards (Spooler.h). A PDF is refused.
PrintOutcome PrintPdf(const std::string &printerName, const std::string &, const std::string &,
                      int, const std::atomic<bool> *, std::optional<MillimetreSize>)
{
    return {PrintProblem::NotSubmitted, printerName, {}};
}

PrintProblem PrinterProblem(const std::wstring &printer, std::wstring &name)
{
    name = printer.empty() ? DefaultPrinter() : printer;
    const PrinterHandle handle(name);
    if (name.empty() || !handle.handle)
        return PrintProblem::NoPrinter;
    const auto query = [&](BYTE *buffer, DWORD size, DWORD *needed) {
        return ::GetPrinterW(handle.handle, 2, buffer, size, needed);
    };
    const std::vector<BYTE> storage = Query(query);
    if (storage.empty())
        return PrintProblem::None;
    const auto *info = reinterpret_cast<const PRINTER_INFO_2W *>(storage.data());
    if (info->Status & PRINTER_STATUS_PENDING_DELETION)
        return PrintProblem::NotAccepting;
    if ((info->Status & PRINTER_STATUS_PAUSED) || (info->Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE))
        return PrintProblem::QueueStopped;
    return PrintProblem::None;
}

std::set<DWORD> PrinterJobs(const std::wstring &printer)
{
    const PrinterHandle handle(printer);
    std::set<DWORD> ids;
    std::vector<BYTE> storage;
    if (handle.handle) {
        for (const JOB_INFO_1W &job : Jobs(handle.handle, storage))
            ids.insert(job.JobId);
    }
    return ids;
}

PrintProblem NewJobProblem(const std::wstring &printer, const std::set<DWORD> &before,
                           const std::wstring &document)
{
    const PrinterHandle handle(printer);
    if (!handle.handle)
        return PrintProblem::None;
    // A job waiting for paper or for the printer to come on line still prints.
    constexpr DWORD kStopped = JOB_STATUS_ERROR | JOB_STATUS_DELETING | JOB_STATUS_DELETED |
                               JOB_STATUS_BLOCKED_DEVQ | JOB_STATUS_PAUSED;
    std::vector<BYTE> storage;
    for (const JOB_INFO_1W &job : Jobs(handle.handle, storage)) {
        if (!before.count(job.JobId) && job.pDocument && document == job.pDocument &&
            (job.Status & kStopped))
            return PrintProblem::JobStopped;
    }
    return PrintProblem::None;
}
