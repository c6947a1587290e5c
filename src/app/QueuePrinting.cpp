/*
 * Turns queue outcomes into messages and keeps the blocking queue calls off the window's thread.
 * SchedulerAnswers and PrintPdfOnQueue wrap a PrintQueue call in WaitWhileTheWindowAnswers. That
 * runs the call on a QThread inside a local event loop, behind a window-modal progress dialog
 * whose キャンセル sets a shared flag. Any failure is then told through TellPrintProblem, which picks
 * the message and its arguments by the problem.
 */
#include "QueuePrinting.h"

#include "PrintQueue.h"
#include "Prompts.h"
#include "ResourceStrings.h"
#include "ResourceText.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// The message, naming the printer, for why nothing was printed.
int PrintProblemMessage(PrintProblem problem)
{
    // NotSubmitted, Canceled and None all fall through to the general not-submitted message.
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
    case PrintProblem::SizeNotOffered:
        return IDP_LABEL_SIZE_NOT_OFFERED;
    case PrintProblem::NotSubmitted:
    case PrintProblem::Canceled:
    case PrintProblem::None:
        break;
    }
    return IDP_PRINT_NOT_SUBMITTED;
}

QString PrinterShown(const QString &printerName)
{
    // An empty name stands for the default printer.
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
    // The lambda captures both shared pointers by value, so the worker keeps the flag and the
    // result alive however long it runs.
    QThread *worker = QThread::create([=] { *result = wait(cancel.get()); });
    QProgressDialog progress(ResourceText(IDS_PRINTING, PrinterShown(printerName)),
                             ResourceText(IDS_CANCEL), 0, 0, parent);
    progress.setWindowModality(Qt::WindowModal);
    // An answer within half a second shows no dialog at all.
    progress.setMinimumDuration(500);
    progress.setValue(0);
    QEventLoop loop;
    // Only the worker's end quits the loop; a cancel merely sets the flag, and the loop waits
    // until `wait` notices it and returns.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [cancel] { *cancel = true; });
    worker->start();
    loop.exec();
    // Read only after the worker finished, so its write is complete.
    return *result;
}

// "62 × 29", as the label size dialog names sizes.
QString SizeShown(double width, double height)
{
    // Default number formatting: 62 and 29 give "62 × 29", and 62.5 gives "62.5 × 29".
    return QStringLiteral("%1 × %2").arg(width).arg(height);
}

} // namespace

void TellPrintProblem(Prompts &prompts, const PrintOutcome &outcome, QSizeF labelSize)
{
    const QString printer = PrinterShown(QString::fromStdString(outcome.printer));
    QString message;
    // With no printer named and none found, the message says there is no printer rather than
    // naming the default one.
    if (outcome.printer.empty() && outcome.problem == PrintProblem::NoPrinter) {
        message = ResourceText(IDP_NO_PRINTER);
    } else if (outcome.problem == PrintProblem::SizeNotOffered) {
        QStringList offered;
        for (const MillimetreSize &size : outcome.offeredSizes)
            offered << SizeShown(size.width, size.height);
        // Three arguments: the printer, the label's size, and the offered sizes joined with "、".
        message = ResourceText(PrintProblemMessage(outcome.problem))
                      .arg(printer, SizeShown(labelSize.width(), labelSize.height()),
                           offered.join(QStringLiteral("、")));
    } else {
        message = ResourceText(PrintProblemMessage(outcome.problem), printer);
    }
    prompts.MessageBox(message, Prompts::Buttons::Ok);
}

bool SchedulerAnswers(QWidget *parent, Prompts &prompts)
{
    const PrintProblem problem = WaitWhileTheWindowAnswers<PrintProblem>(
        parent, QString(), [](const std::atomic<bool> *cancel) { return SchedulerAnswer(cancel); });
    // Only a silent scheduler is told; every other problem just returns false.
    if (problem == PrintProblem::NoAnswer)
        TellPrintProblem(prompts, {problem, {}, {}});
    return problem == PrintProblem::None;
}

bool PrintPdfOnQueue(QWidget *parent, Prompts &prompts, const QString &printerName,
                     const QString &pdfPath, const QString &title, int copies,
                     std::optional<QSizeF> labelSize)
{
    std::optional<MillimetreSize> label;
    if (labelSize)
        label = MillimetreSize{labelSize->width(), labelSize->height()};
    // Everything is captured by value, since the call may run on the worker thread.
    const auto print = [=](const std::atomic<bool> *cancel) {
        return PrintPdf(printerName.toStdString(), pdfPath.toStdString(), title.toStdString(),
                        copies, cancel, label);
    };
    // Without a window the call blocks here with no cancel flag.
    const PrintOutcome outcome =
        parent ? WaitWhileTheWindowAnswers<PrintOutcome>(parent, printerName, print)
               : print(nullptr);
    // A cancel the user chose is not reported back to them.
    if (outcome.problem == PrintProblem::Canceled)
        return false;
    if (outcome.problem != PrintProblem::None)
        TellPrintProblem(prompts, outcome, labelSize.value_or(QSizeF()));
    return outcome.problem == PrintProblem::None;
}
