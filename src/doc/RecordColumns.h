#pragma once

// The columns of a reel record, described once: their names in the CSV and JSON exports, their
// headings, how wide they usually are, how a table shows them, which are measurements and which
// edit of the form holds them. The overview, the printed sheet, the exports and the form all
// take their columns from here. Plain C++.

#include "ChipEstimate.h"
#include "ReelRecordTable.h"

#include <array>
#include <string>
#include <string_view>

enum class ColumnFormat {
    Text,        // a text of the record, in code page 932
    Measurement, // millimetres with two decimals, as the form shows them
    Offset,      // the picture's pan, which no table shows
    Count,       // the estimate's chips: digits only
    Length,      // the estimate's tape length in whole millimetres
};

struct RecordColumn {
    std::string_view key; // in the exports and in krlv's messages
    int edit;             // the form's edit that holds it; 0 for none
    int heading;          // the string resource that heads it; 0 for its edit's label
    int widthHint;        // characters its usual values take
    ColumnFormat format;
    int measurement; // its place among the record's measurements; -1 for none
    // The record's texts of a Text column, its numbers of an Offset column; null for the others.
    std::array<Text, MAX_RECORDS> ReelRecordTable::*texts;
    std::array<double, MAX_RECORDS> ReelRecordTable::*numbers;

    bool IsMeasurement() const { return measurement >= 0; }
};

// The record's stored fields in the order of the CSV export, then what the estimate gives.
enum RecordColumnIndex {
    NameColumn,
    FirstMeasurementColumn,
    ImageColumn = FirstMeasurementColumn + PARAM_COUNT,
    RemarkColumn,
    OffsetXColumn,
    OffsetYColumn,
    CountColumn,
    LengthColumn,
    RecordColumnCount
};
extern const std::array<RecordColumn, RecordColumnCount> kRecordColumns;

// The columns a table of records shows, in their order.
inline constexpr std::array<RecordColumnIndex, 10> kShownRecordColumns = {
    NameColumn,
    RecordColumnIndex(FirstMeasurementColumn + 0),
    RecordColumnIndex(FirstMeasurementColumn + 1),
    RecordColumnIndex(FirstMeasurementColumn + 2),
    RecordColumnIndex(FirstMeasurementColumn + 3),
    RecordColumnIndex(FirstMeasurementColumn + 4),
    RecordColumnIndex(FirstMeasurementColumn + 5),
    CountColumn,
    LengthColumn,
    RemarkColumn};

const RecordColumn &MeasurementColumn(int measurement);

// The column's heading, in UTF-8.
std::string RecordColumnHeading(const RecordColumn &column);

// What a table shows of record `row` in `column`, in code page 932: the record's text, or the
// number as `format` writes it. A count or length is empty for a record that `estimate` says
// describes no reel; offsets are always empty.
std::string RecordColumnText(const RecordColumn &column, const ReelRecordTable &table, int row,
                             const ReelEstimate &estimate);
