#include "QueuePrinting.h"

#include "PrintQueue.h"
#include "Prompts.h"
#include "ResourceStrings.h"
#include "ResourceText.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// The message, naming the printer, for why nothing was printed.
int PrintProblemMessage(PrintProblem problem)
{
    switch (problem) {
    case PrintProblem::NoPrinter:
        return IDP_UNKNOWN_PRINTER;
    case PrintProblem::NotAccepting:
        return IDP_PRINTER_NOT_ACCEPTING;
    case PrintProblem::QueueStopped:
        return IDP_PRINTER_STOPPED;
    case PrintProblem::JobStopped:
        return IDP_PRINT_JOB_STOPPED;
    case PrintProblem::NoAnswer:
        return IDP_PRINTER_NO_ANSWER;
    case PrintProblem::NotSubmitted:
    case PrintProblem::Canceled:
    case PrintProblem::None:
        break;
    }
    return IDP_PRINT_NOT_SUBMITTED;
}

QString PrinterShown(const QString &printerName)
{
    return printerName.isEmpty() ? ResourceText(IDS_DEFAULT_PRINTER) : printerName;
}

// Runs `wait` on a worker while the window answers, behind a progress dialog whose キャンセル
// sets the flag `wait` is given.
template <typename Result>
Result WaitWhileTheWindowAnswers(QWidget *parent, const QString &printerName,
                                 const std::function<Result(const std::atomic<bool> *)> &wait)
{
    // Shared with the worker, which may outlive this call by a step after a cancel.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto result = std::make_shared<Result>();
    QThread *worker = QThread::create([=] { *result = wait(cancel.get()); });
    QProgressDialog progress(ResourceText(IDS_PRINTING, PrinterShown(printerName)),
                             ResourceText(IDS_CANCEL), 0, 0, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setValue(0);
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [cancel] { *cancel = true; });
    worker->start();
    loop.exec();
    return *result;
}

void TellPrintProblem(Prompts &prompts, const PrintOutcome &outcome)
{
    const QString message =
        outcome.printer.empty() && outcome.problem == PrintProblem::NoPrinter
            ? ResourceText(IDP_NO_PRINTER)
            : ResourceText(PrintProblemMessage(outcome.problem),
                           PrinterShown(QString::fromStdString(outcome.printer)));
    prompts.MessageBox(message, Prompts::Buttons::Ok);
}

} // namespace

bool SchedulerAnswers(QWidget *parent, Prompts &prompts)
{
    const PrintProblem problem = WaitWhileTheWindowAnswers<PrintProblem>(
        parent, QString(), [](const std::atomic<bool> *cancel) { return SchedulerAnswer(cancel); });
    if (problem == PrintProblem::NoAnswer)
        TellPrintProblem(prompts, {problem, {}});
    return problem == PrintProblem::None;
}

bool PrintPdfOnQueue(QWidget *parent, Prompts &prompts, const QString &printerName,
                     const QString &pdfPath, const QString &title, int copies)
{
    const auto print = [=](const std::atomic<bool> *cancel) {
        return PrintPdf(printerName.toStdString(), pdfPath.toStdString(), title.toStdString(),
                        copies, cancel);
    };
    const PrintOutcome outcome =
        parent ? WaitWhileTheWindowAnswers<PrintOutcome>(parent, printerName, print)
               : print(nullptr);
    if (outcome.problem == PrintProblem::Canceled)
        return false;
    if (outcome.problem != PrintProblem::None)
        TellPrintProblem(prompts, outcome);
    return outcome.problem == PrintProblem::None;
}
