#pragma once

// Handing a finished PDF to a print queue and telling the user what became of it: a queue that
// refuses jobs or is stopped, a job stopped at once, a scheduler that does not answer within
// the time limit, a label size the queue has no medium of. Every print on a printer, from a
// dialog, a preview or the print switches, ends here.

#include "PrintQueue.h"

#include <QSizeF>

#include <optional>

class Prompts;
class QString;
class QWidget;

// Before Qt's print dialog or preview, which ask the scheduler on the window's thread: whether it
// answers, waited for off the window's thread with a キャンセル. False after telling that it did
// not, or when the user canceled.
bool SchedulerAnswers(QWidget *parent, Prompts &prompts);

// With a window, the wait for the scheduler runs off its thread behind a progress dialog whose
// キャンセル ends it; without one (the print switches) it runs here. False after telling why
// nothing was printed, or when the user canceled. Pages of a `labelSize` in millimetres go on
// the queue's own medium of that size.
bool PrintPdfOnQueue(QWidget *parent, Prompts &prompts, const QString &printerName,
                     const QString &pdfPath, const QString &title, int copies,
                     std::optional<QSizeF> labelSize = std::nullopt);

// Tells why nothing was printed, naming the printer; for SizeNotOffered the label's size and the
// sizes the queue has.
void TellPrintProblem(Prompts &prompts, const PrintOutcome &outcome, QSizeF labelSize = {});
