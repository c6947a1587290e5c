// Panasonic's Code 128 on a reel: "3N1", the part number, spaces, the quantity.

#include "LabelCount.h"
#include "LabelLayouts.h"

bool ReadPanasonic(std::string_view text, ReelLabel &label)
{
    if (!text.starts_with("3N1"))
        return false;
    const std::vector<std::string_view> pieces = LabelPieces(text.substr(3), " ");
    if (pieces.size() != 2)
        return false;
    label.quantity = LabelCount(pieces[1]);
    if (!label.quantity)
        return false;
    label.partNumber = std::string(pieces[0]);
    return true;
}
