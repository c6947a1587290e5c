#pragma once

// Where the preview draws a picture of w x h pixels in a frame of fw x fh pixels: centred at
// its own size when it fits, shrunk by a coarse factor when the shrink box is on, else cut to
// the frame and panned by the record's offsets. Integer quotients truncate toward zero; the
// double steps are done in the order given, each rounded to double.

enum class PreviewWay { Centred, Shrunk, Panned };

// Change of a pan offset per arrow click, and the bound it is stepped towards.
constexpr double PAN_STEP = 0.1;
constexpr double PAN_LIMIT = 0.4;
constexpr double SHRINK_FACTOR_ADDEND = 0.2;

struct PreviewPlacement {
    PreviewWay way;
    // Centred: the picture's top left in the frame. Shrunk: the copy's top left in the frame.
    // Panned: the top left of the picture window copied to the frame's origin.
    int x;
    int y;
    // Shrunk only: the factor and the copy's size.
    double factor = 0;
    int copyWidth = 0;
    int copyHeight = 0;
};

PreviewPlacement PlacePreview(int w, int h, int fw, int fh, bool shrink, double offsetX,
                              double offsetY);

// The source pixel a shrunk copy's pixel `index` samples in its row or column.
inline int ShrinkSource(int index, double factor)
{
    return static_cast<int>(index * factor);
}

// One arrow click: an offset rises only while below PAN_LIMIT and falls only while above
// -PAN_LIMIT (never when it is NaN). True when it changed.
bool RaisePanOffset(double &offset);
bool LowerPanOffset(double &offset);
