/*
 * Words a reel estimate's fault for the user and names the form field to point at. Faults tied to
 * one measurement name that column; the others have fixed texts.
 */
#include "ReelFaultMessage.h"

#include "FormResource.h"
#include "RecordColumns.h"
#include "ResourceStrings.h"

namespace {

QString ColumnMessage(int id, int column)
{
    // The column's label is the name of its edit control, found through MeasurementColumn.
    const std::string_view label = EditName(MeasurementColumn(column).edit);
    return QString::fromStdString(FormatResourceString(id, label));
}

} // namespace

QString ReelFaultMessage(const ReelEstimate &result)
{
    switch (result.fault) {
    case ReelFault::None:
        return {};
    case ReelFault::Negative:
        return ColumnMessage(IDP_VALUE_NOT_NEGATIVE, result.column);
    case ReelFault::NotPositive:
        return ColumnMessage(IDP_VALUE_NOT_POSITIVE, result.column);
    case ReelFault::RatioOutOfRange:
        return ColumnMessage(IDP_VALUE_NOT_RATIO, result.column);
    case ReelFault::TooManyTurns:
        return QString::fromUtf8(ResourceString(IDP_REEL_TOO_MANY_TURNS));
    case ReelFault::CountOutOfRange:
        // CountOutOfRange, and any value not listed, falls through to the count-too-large text.
        break;
    }
    return QString::fromUtf8(ResourceString(IDP_REEL_COUNT_TOO_LARGE));
}

int ReelFaultField(const ReelEstimate &result)
{
    // A fault with a column points at that column's edit. Without one, too many turns points at
    // side thickness and any other fault at chip pitch.
    if (result.column >= 0)
        return MeasurementColumn(result.column).edit;
    return MeasurementColumn(result.fault == ReelFault::TooManyTurns ? PARAM_SIDE_THICKNESS
                                                                     : PARAM_CHIP_PITCH)
        .edit;
}

QString NoCountText()
{
    return QString::fromUtf8(ResourceString(IDS_NO_COUNT));
}
