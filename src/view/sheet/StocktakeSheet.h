#pragma once

// The stocktake sheet: records of a table, one row each, with No., 名称, the six measurements,
// 個数, the ruled 実数 and 確認 to write the shelf's count and one's initials in, 長さ and 備考,
// and optionally a thumbnail of the reel. Columns are as wide as their texts; names wrap and
// are printed whole, remarks take up to three lines. Every page carries the file's name and
// path, the order of the rows where it is not the records', the date and time of printing,
// "n / m" and the column headings; the last page ends with the totals. Laid out once for the
// printer and the preview alike.

#include "CKorlavoDoc.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <climits>
#include <functional>
#include <vector>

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

// The records printed, in their order, and how they are ordered as a heading says it; no
// heading for record order.
struct SheetOrder {
    std::vector<int> records; // numbered from 0
    QString description;
};

// Every record of `document`, in record order.
SheetOrder RecordOrder(const CKorlavoDoc &document);

// The photos the sheet of `document` prints, as paths to load.
QStringList SheetPicturePaths(const CKorlavoDoc &document);

// The pages to paint, counted from 1.
struct SheetPageRange {
    int first = 1;
    int last = INT_MAX;
};

// Paints the sheet of the records of `order` on `device` (a printer, the preview or a PDF), the
// pages of `range` only, with a picture column when `pictures` is given.
void PrintStocktakeSheet(QPagedPaintDevice &device, const CKorlavoDoc &document,
                         const SheetHeading &heading, const SheetOrder &order,
                         const SheetPicture &pictures = {}, SheetPageRange range = {});
