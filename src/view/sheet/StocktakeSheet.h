#pragma once

// The stocktake sheet: every record of a table as one row with No., 名称, the six
// measurements, 個数 and 備考, and optionally a thumbnail of the reel. Every page carries the
// file's name and path, the date and time of printing and "n / m", and the column headings.
// Long texts are cut with an ellipsis, never wrapped. Laid out once for the printer and the
// preview alike.

#include "CKorlavoDoc.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <climits>
#include <functional>

class QPagedPaintDevice;

struct SheetHeading {
    QString fileName; // "無題" for an untitled document
    QString path;     // empty for an untitled document
    QDateTime printed;
};

// The picture printed for the photo at a path: a thumbnail made beforehand, off the
// user-interface thread; a null image prints none.
using SheetPicture = std::function<QImage(const QString &path)>;

// Thumbnails for the sheet are made to fit this box, in pixels: more than its picture column
// needs at 600 dpi.
constexpr QSize SHEET_PICTURE_BOX(480, 360);

// The photos the sheet of `document` prints, as paths to load.
QStringList SheetPicturePaths(const CKorlavoDoc &document);

// The pages to paint, counted from 1.
struct SheetPageRange {
    int first = 1;
    int last = INT_MAX;
};

// Paints the sheet on `device` (a printer, the preview or a PDF), the pages of `range` only,
// with a picture column when `pictures` is given.
void PrintStocktakeSheet(QPagedPaintDevice &device, const CKorlavoDoc &document,
                         const SheetHeading &heading, const SheetPicture &pictures = {},
                         SheetPageRange range = {});
