/*
 * Turns a reel estimate's fault into one translated sentence, naming the measurement through the
 * caller's column-naming function so that each format names it its own way.
 */
#include "ReelFaultText.h"

#include "Messages.h"

std::string ArgumentColumnName(int column)
{
    // A char plus a std::string concatenates, so column 2 gives "P2".
    return 'P' + std::to_string(column);
}

std::string ReelFaultText(const ReelEstimate &result,
                          const std::function<std::string(int column)> &columnName)
{
    switch (result.fault) {
    case ReelFault::None:
        return {};
    case ReelFault::Negative:
        return Tr("%1 must be a number of 0 or more", {columnName(result.column)});
    case ReelFault::NotPositive:
        return Tr("%1 must be a number above 0", {columnName(result.column)});
    case ReelFault::RatioOutOfRange:
        return Tr("%1 must be a number from 0 to 1", {columnName(result.column)});
    case ReelFault::TooManyTurns:
        return Tr("the reel would have more than %1 turns", {"100000"});
    case ReelFault::CountOutOfRange:
        return Tr("the count is too large to be counted");
    }
    // Reached only for a value outside the enumerators, which then reads as no fault.
    return {};
}
