#pragma once

// Printing on Windows, where the spooler takes pages and not PDF files: the pages are painted on
// the printer through Qt's print support, and the spooler is asked before whether the printer
// takes jobs and afterwards what became of the job, so that a refused or failed print is told
// as on Linux.

#include <QPageLayout>
#include <QString>

#include <functional>

class Prompts;
class QPrinter;

// Paints with `paint` on `printerName`, or on the default printer when it is empty, `copies`
// times, as the job `title`; false after telling why nothing was printed.
bool PrintThroughSpooler(Prompts &prompts, const QString &printerName, const QPageLayout &layout,
                         int copies, const QString &title,
                         const std::function<void(QPrinter &)> &paint);
