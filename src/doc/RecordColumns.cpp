/*
 * Defines the record column table and the helpers that turn a column into a heading or a cell's
 * text. Each entry of kRecordColumns sits at the index RecordColumnIndex gives it. So the six
 * measurement entries follow the name in measurement order, and MeasurementColumn finds one by
 * adding its number to FirstMeasurementColumn. Text and Offset entries point at the table array
 * that holds their values; measurements read m_param, and count and length come from the estimate.
 */
#include "RecordColumns.h"

#include "FormResource.h"
#include "NumberFormat.h"
#include "ResourceStrings.h"

// Entries must stay in RecordColumnIndex order, and measurement entry k must carry measurement k,
// since every lookup goes by index alone.
const std::array<RecordColumn, RecordColumnCount> kRecordColumns = {{
    {"name", IDC_NAME, 0, 20, ColumnFormat::Text, -1, &ReelRecordTable::m_name, nullptr},
    {"p0", IDC_REEL_MIN, 0, 8, ColumnFormat::Measurement, PARAM_MIN_DIAMETER, nullptr, nullptr},
    {"p1", IDC_REEL_MAX, 0, 8, ColumnFormat::Measurement, PARAM_MAX_DIAMETER, nullptr, nullptr},
    {"p2", IDC_CHIP_THICK, 0, 8, ColumnFormat::Measurement, PARAM_CHIP_THICKNESS, nullptr, nullptr},
    {"p3", IDC_CHIP_PITCH, 0, 8, ColumnFormat::Measurement, PARAM_CHIP_PITCH, nullptr, nullptr},
    {"p4", IDC_SIDE_THICK, 0, 8, ColumnFormat::Measurement, PARAM_SIDE_THICKNESS, nullptr, nullptr},
    {"p5", IDC_FINAL_RATIO, 0, 8, ColumnFormat::Measurement, PARAM_FINAL_RATIO, nullptr, nullptr},
    {"image", IDC_IMAGE_PATH, 0, 24, ColumnFormat::Text, -1, &ReelRecordTable::m_image, nullptr},
    {"remark", IDC_REMARK, IDS_COLUMN_REMARK, 18, ColumnFormat::Text, -1,
     &ReelRecordTable::m_remark, nullptr},
    {"offsetX", 0, 0, 0, ColumnFormat::Offset, -1, nullptr, &ReelRecordTable::m_offsetX},
    {"offsetY", 0, 0, 0, ColumnFormat::Offset, -1, nullptr, &ReelRecordTable::m_offsetY},
    {"count", 0, IDS_COLUMN_COUNT, 8, ColumnFormat::Count, -1, nullptr, nullptr},
    {"length", 0, IDS_COLUMN_LENGTH, 8, ColumnFormat::Length, -1, nullptr, nullptr},
}};

// `measurement` must lie in 0..PARAM_COUNT-1. For example, 2 gives index FirstMeasurementColumn +
// 2, the "p2" entry.
const RecordColumn &MeasurementColumn(int measurement)
{
    return kRecordColumns[static_cast<std::size_t>(FirstMeasurementColumn + measurement)];
}

std::string RecordColumnHeading(const RecordColumn &column)
{
    // A resource heading wins, then the edit's name; a column with neither, such as the offsets,
    // gets an empty heading.
    if (column.heading != 0)
        return std::string(ResourceString(column.heading));
    return column.edit != 0 ? std::string(EditName(column.edit)) : std::string();
}

std::string RecordColumnText(const RecordColumn &column, const ReelRecordTable &table, int row,
                             const ReelEstimate &estimate)
{
    switch (column.format) {
    case ColumnFormat::Text:
        // Only Text columns set `texts`, so this member pointer is dereferenced only for them.
        return (table.*column.texts)[row];
    case ColumnFormat::Measurement: {
        std::string text = FormatFixed(table.m_param[row][column.measurement], 2, 5);
        // Drops the leading spaces the fixed width pads with, so the cell starts at the first
        // digit or sign.
        text.erase(0, text.find_first_not_of(' '));
        return text;
    }
    case ColumnFormat::Count:
        // Count and length are shown only when the estimate describes a reel; otherwise the cell
        // is empty.
        return estimate.DescribesReel() ? FormatInteger(estimate.estimate.count) : std::string();
    case ColumnFormat::Length:
        return estimate.DescribesReel() ? FormatFixed(estimate.estimate.length, 0, 0)
                                        : std::string();
    case ColumnFormat::Offset:
        // Offsets fall through to the empty text below.
        break;
    }
    return {};
}
