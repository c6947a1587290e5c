#pragma once

// The stocktake sheet: every record of a table as one row with No., 名称, the six
// measurements, 個数 and 備考, and optionally a thumbnail of the reel. Every page carries the
// file's name and path, the date and time of printing and "n / m", and the column headings.
// Long texts are cut with an ellipsis, never wrapped. Laid out once for the printer and the
// preview alike.

#include "ReelRecordTable.h"

#include <QDateTime>
#include <QString>

#include <climits>

class QPagedPaintDevice;

struct SheetHeading {
    QString fileName; // "無題" for an untitled document
    QString path;     // empty for an untitled document
    QDateTime printed;
};

// The pages to paint, counted from 1.
struct SheetPageRange {
    int first = 1;
    int last = INT_MAX;
};

// Paints the sheet on `device` (a printer, the preview or a PDF), the pages of `range` only.
// `dataFolder` is the folder the records' pictures are kept relative to.
void PrintStocktakeSheet(QPagedPaintDevice &device, const ReelRecordTable &table,
                         const SheetHeading &heading, const QString &dataFolder, bool withPictures,
                         SheetPageRange range = {});
