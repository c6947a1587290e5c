#pragma once

// Labels for partial reels, one page each, the page the label's own size: the record's name
// large, its count with 「見積」, the date of printing, the measurements small and named, and a
// Data Matrix holding the part number, the count and the date (LabelCodeContent), which any
// stock-room scanner, and ラベルを読む, read back.

#include "RecordEstimates.h"

#include <QDate>
#include <QSizeF>
#include <QString>

#include <string>
#include <vector>

class QPagedPaintDevice;

// The label media offered, in millimetres; the first is the default.
inline const std::vector<QSizeF> LABEL_MEDIA = {{62, 29}, {62, 100}, {57, 32}, {54, 25}};
// A label side, in millimetres, lies within this range.
constexpr double MIN_LABEL_SIDE_MM = 10;
constexpr double MAX_LABEL_SIDE_MM = 300;

// Record `record`'s name (numbered from 0) as its label shows it: without control characters.
QString LabelName(const ReelRecordTable &table, int record);

// One label to print: the record's number from 0, and the part number its code carries (no 1P
// where it is empty).
struct LabelRequest {
    int record = 0;
    std::string partNumber;
};

// The records, numbered from 0, that got no label.
struct LabelsLeftOut {
    std::vector<int> describingNoReel;
    std::vector<int> withNameTooLong; // the code's content too long for the largest Data Matrix
};

// Paints the labels asked for, of the estimates' table, on `device`, whose pages are the
// label's size, and tells which records got none.
LabelsLeftOut PaintReelLabels(QPagedPaintDevice &device, const RecordEstimates &estimates,
                              const std::vector<LabelRequest> &labels, QDate printed);
