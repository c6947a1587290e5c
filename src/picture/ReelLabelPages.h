#pragma once

// Labels for partial reels, one page each, the page the label's own size: the record's name
// large, its count with 「見積」, the date of printing, the six measurements small, and a Data
// Matrix holding the name, the count and the date (LabelCodeContent), which any stock-room
// scanner, and ラベルを読む, read back.

#include "RecordEstimates.h"

#include <QDate>
#include <QSizeF>
#include <QString>

#include <vector>

class QPagedPaintDevice;

// The label media offered, in millimetres; the first is the default.
inline const std::vector<QSizeF> LABEL_MEDIA = {{62, 29}, {62, 100}, {57, 32}, {54, 25}};
// A label side, in millimetres, lies within this range.
constexpr double MIN_LABEL_SIDE_MM = 10;
constexpr double MAX_LABEL_SIDE_MM = 300;

// Record `record`'s name (numbered from 0) as its label shows it: without control characters.
QString LabelName(const ReelRecordTable &table, int record);

// The records, numbered from 0, that got no label.
struct LabelsLeftOut {
    std::vector<int> describingNoReel;
    std::vector<int> withNameTooLong; // for the largest Data Matrix
};

// Paints the labels of `records` (numbers from 0) of the estimates' table on `device`, whose
// pages are the label's size, and tells which records got none.
LabelsLeftOut PaintReelLabels(QPagedPaintDevice &device, const RecordEstimates &estimates,
                              const std::vector<int> &records, QDate printed);
