/*
 * Asks the spooler whether the printer takes jobs, notes the job ids already queued, then paints
 * through a QPrinter set to the given layout, copies and title. Whether the job went through is
 * judged from the QPrinter's state and what the spooler then reports, and any problem is told
 * under the resolved printer name.
 */
#include "SpoolerPrinting.h"

#include "QueuePrinting.h"
#include "windows/Spooler.h"

#include <QPrinter>

bool PrintThroughSpooler(Prompts &prompts, const QString &printerName, const QPageLayout &layout,
                         int copies, const QString &title,
                         const std::function<void(QPrinter &)> &paint)
{
    std::wstring printer;
    PrintProblem problem = PrinterProblem(printerName.toStdWString(), printer);
    const QString name = QString::fromStdWString(printer);
    if (problem == PrintProblem::None) {
        // Taken before painting, so the spooler's answer afterwards can be compared with the jobs
        // that were already queued.
        const std::set<DWORD> before = PrinterJobs(printer);
        QPrinter target(QPrinter::HighResolution);
        target.setPrinterName(name);
        target.setPageLayout(layout);
        target.setCopyCount(copies);
        target.setDocName(title);
        paint(target);
        // A QPrinter error means the spooler was never given the job; otherwise the outcome comes
        // from the spooler, given the earlier job ids and the title.
        problem = target.printerState() == QPrinter::Error
                      ? PrintProblem::NotSubmitted
                      : NewJobProblem(printer, before, title.toStdWString());
    }
    // No default printer at all leaves the name empty, which the message tells as such.
    if (problem != PrintProblem::None)
        TellPrintProblem(prompts, {problem, name.toStdString(), {}});
    return problem == PrintProblem::None;
}
