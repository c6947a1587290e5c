#include "PreviewPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

// A record file may hold any offset: the source origin is kept where integers cannot overflow
// in any later step, and NaN counts as 0. Every origin this bound changes lies far outside
// any picture, so the frame stays white either way.
constexpr double kOriginBound = 1 << 30;

int SourceOrigin(double origin)
{
    return std::isnan(origin) ? 0
                              : static_cast<int>(std::clamp(origin, -kOriginBound, kOriginBound));
}

} // namespace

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
    const int sy = SourceOrigin(h * offsetY + ty);
    const int sx = SourceOrigin(w * offsetX + tx);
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
