#pragma once

// Dialog template 101: the calculation form, control by control in template order (which is
// also the tab order and, earliest on top, the stacking order). Places and sizes are in
// dialog units of the form font, "MS UI Gothic" 10 pt.

#include <span>
#include <string_view>

constexpr int IDD_FORM = 101;
constexpr int FORM_WIDTH_DU = 560;
constexpr int FORM_HEIGHT_DU = 392;
constexpr int FORM_FONT_POINTS = 10;

enum ControlIdentifier : int {
    IDC_STATIC = -1,
    IDC_REEL_MIN = 1000,
    IDC_REEL_MAX = 1001,
    IDC_CHIP_THICK = 1002,
    IDC_CHIP_PITCH = 1003,
    IDC_SIDE_THICK = 1004,
    IDC_FINAL_RATIO = 1005,
    IDC_COUNT = 1006,
    IDC_RESULT = 1007,
    IDC_REMARK = 1008,
    IDC_NAME = 1009,
    IDC_ADD = 1010,
    IDC_PICTURE = 1011,
    IDC_SELECT_IMAGE = 1012,
    IDC_IMAGE_PATH = 1013,
    IDC_DATA_PATH = 1014,
    IDC_COPY = 1015,
    IDC_PASTE = 1016,
    IDC_RECORD_LIST = 1017,
    IDC_PAN_UP = 1018,
    IDC_PAN_DOWN = 1019,
    IDC_PAN_RIGHT = 1020,
    IDC_PAN_LEFT = 1021,
    IDC_SHRINK = 1022,
};

enum class ControlKind { Text, Edit, Button, CheckBox, GroupBox, BlackFrame, ListBox };

// The style bits that change what a control does or how it looks.
enum ControlStyle : unsigned {
    STYLE_TABSTOP = 1u << 0,
    STYLE_CENTER = 1u << 1,   // centred text (static text, group box title)
    STYLE_RIGHT = 1u << 2,    // right-aligned edit
    STYLE_READONLY = 1u << 3, // read-only edit
    STYLE_VSCROLL = 1u << 4,  // vertical scroll bar when the entries do not fit
};

struct ControlResource {
    ControlKind kind;
    int id;
    const char *text; // UTF-8
    int x, y, width, height;
    unsigned style;
};

std::span<const ControlResource> FormResource();

// The name an edit box is known by to screen readers and test tools: its label's text; empty
// for a control that is no edit box.
std::string_view EditName(int id);

// The control's tooltip: one short line on what it holds or does; empty for a label.
std::string_view ControlTooltip(int id);
