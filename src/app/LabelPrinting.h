#pragma once

// ファイル > ラベル印刷: labels for partial reels, for the current record or the rows selected in
// the overview. The label's size is chosen first; the print preview shows the labels on pages of
// exactly that size, and its print button goes through the print dialog; a printer is handed a
// PDF of the labels on its own medium of that size, so that a queue that refuses, is stopped or
// has no such medium is told. Records that describe no reel get no label and are named, and so
// are those whose names are too long for the code.

#include "ReelLabelPages.h"

#include <QDate>
#include <QSizeF>

#include <set>
#include <vector>

class CKorlavoDoc;
class Prompts;
class QPrinter;
class QWidget;

class LabelPrinting {
public:
    LabelPrinting(const CKorlavoDoc &document, Prompts &prompts)
        : m_document(document), m_prompts(prompts)
    {}

    // `records` numbered from 0, in the order to print.
    void PrintWithPreview(QWidget *parent, const std::vector<int> &records) const;
    // The labels on `printer`, its page made the label's size.
    void Print(QPrinter &printer, const std::vector<LabelRequest> &labels, QDate printed,
               QSizeF labelSize) const;

private:
    void PrintWithDialog(QWidget *parent, const std::vector<LabelRequest> &labels, QDate printed,
                         QSizeF labelSize) const;
    // Names the records whose codes were too long, each once: the preview paints the labels
    // again for every change and for printing.
    void TellNamesTooLong(const std::vector<int> &records) const;

    const CKorlavoDoc &m_document;
    Prompts &m_prompts;
    mutable std::set<int> m_toldNamesTooLong;
};
