#include "PreviewPlacement.h"

#include <algorithm>

PreviewPlacement PlacePreview(int w, int h, int fw, int fh, bool shrink, double offsetX,
                              double offsetY)
{
    if (w < fw && h < fh)
        return {PreviewWay::Centred, (fw - w) / 2, (fh - h) / 2};
    if (shrink) {
        const double factor = std::max(w / fw, h / fh) + SHRINK_FACTOR_ADDEND;
        const int copyHeight = static_cast<int>(h / factor);
        const int copyWidth = static_cast<int>(w / factor);
        return {PreviewWay::Shrunk, (fw - copyWidth) / 2, (fh - copyHeight) / 2, factor, copyWidth,
                copyHeight};
    }
    const int ty = (h - fh) / 2;
    const int tx = (w - fw) / 2;
    const int sy = static_cast<int>(h * offsetY + ty);
    const int sx = static_cast<int>(w * offsetX + tx);
    return {PreviewWay::Panned, sx, sy};
}

bool RaisePanOffset(double &offset)
{
    if (!(offset < PAN_LIMIT))
        return false;
    offset += PAN_STEP;
    return true;
}

bool LowerPanOffset(double &offset)
{
    if (!(offset > -PAN_LIMIT))
        return false;
    offset -= PAN_STEP;
    return true;
}
