#pragma once

// Where Windows has no printer, Qt's print dialog does not open at all: the user is asked whether
// to save a PDF instead, and where (the record file's name with .pdf proposed); nothing when
// they want none.

#include <QString>

#include <optional>

class Prompts;

std::optional<QString> PdfInsteadOfPrinter(Prompts &prompts, const QString &recordPath);
