#pragma once

// The stocktake sheet: every record of a table as one row with No., 名称, the six
// measurements, 個数 and 備考, and optionally a thumbnail of the reel. Every page carries the
// file's name and path, the date and time of printing and "n / m", and the column headings.
// Long texts are cut with an ellipsis, never wrapped. Laid out once for the printer and the
// preview alike.

#include "ReelRecordTable.h"

#include <QDateTime>
#include <QString>

class QPrinter;

struct SheetHeading {
    QString fileName; // "無題" for an untitled document
    QString path;     // empty for an untitled document
    QDateTime printed;
};

// Paints the sheet on `printer`, the pages of its print range only. `dataFolder` is the folder
// the records' pictures are kept relative to.
void PrintStocktakeSheet(QPrinter &printer, const ReelRecordTable &table,
                         const SheetHeading &heading, const QString &dataFolder, bool withPictures);
