#include "ReelFaultMessage.h"

#include "FormResource.h"
#include "ResourceStrings.h"

namespace {

constexpr int kColumnEdits[PARAM_COUNT] = {IDC_REEL_MIN,   IDC_REEL_MAX,   IDC_CHIP_THICK,
                                           IDC_CHIP_PITCH, IDC_SIDE_THICK, IDC_FINAL_RATIO};

QString ColumnMessage(int id, int column)
{
    const std::string_view label = EditName(kColumnEdits[column]);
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
        break;
    }
    return QString::fromUtf8(ResourceString(IDP_REEL_COUNT_TOO_LARGE));
}

int ReelFaultField(const ReelEstimate &result)
{
    if (result.column >= 0)
        return kColumnEdits[result.column];
    return result.fault == ReelFault::TooManyTurns ? IDC_SIDE_THICK : IDC_CHIP_PITCH;
}

QString NoCountText()
{
    return QString::fromUtf8(ResourceString(IDS_NO_COUNT));
}
