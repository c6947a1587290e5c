/*
 * Holds the calculation form as constant tables: one entry per control with its kind, id, text,
 * place, size and style. It also provides lookups from a control id to its edit box's name and to
 * its tooltip. Label texts are named constants used both in the form and in the name table, so a
 * label and its edit box's name stay alike. Both lookups scan their table in order and return an
 * empty view for an id not listed.
 */
#include "FormResource.h"

#include <utility>

namespace {

using K = ControlKind;

// Edit boxes for numbers, reachable with Tab and right-aligned.
constexpr unsigned EDIT_RIGHT = STYLE_TABSTOP | STYLE_RIGHT;

// The labels' texts, which also name the edit boxes beside them.
constexpr char kLabelName[] = "名称";
constexpr char kLabelReelMin[] = "リール径（最低）";
constexpr char kLabelReelMax[] = "リール径（最大）";
constexpr char kLabelChipThick[] = "チップ厚さ";
constexpr char kLabelChipPitch[] = "チップピッチ";
constexpr char kLabelSideThick[] = "厚さ（片側）";
constexpr char kLabelFinalRatio[] = "残割合（最終）";
constexpr char kLabelRemark[] = "備考（テキスト）";
constexpr char kLabelDataPath[] = "データパス";
constexpr char kLabelResult[] = "個数";

// Entry order, not position on screen, sets the tab order. So the name box, listed after the count
// button, is reached after it with Tab, though it is drawn above the reel fields (y 188 against
// 208).
constexpr ControlResource kForm[] = {
    {K::Text, IDC_STATIC, "Korlavo", 14, 9, 84, 8, STYLE_CENTER},
    {K::Text, IDC_STATIC, kLabelReelMin, 16, 211, 48, 8, 0},
    {K::Edit, IDC_REEL_MIN, "", 74, 208, 42, 14, EDIT_RIGHT},
    {K::Text, IDC_STATIC, kLabelReelMax, 16, 226, 48, 8, 0},
    {K::Edit, IDC_REEL_MAX, "", 74, 223, 42, 14, EDIT_RIGHT},
    {K::Text, IDC_STATIC, kLabelChipThick, 16, 242, 30, 8, 0},
    {K::Edit, IDC_CHIP_THICK, "", 74, 239, 42, 14, EDIT_RIGHT},
    {K::Text, IDC_STATIC, kLabelChipPitch, 16, 258, 33, 8, 0},
    {K::Edit, IDC_CHIP_PITCH, "", 74, 255, 42, 14, EDIT_RIGHT},
    {K::Text, IDC_STATIC, kLabelSideThick, 16, 275, 36, 8, 0},
    {K::Edit, IDC_SIDE_THICK, "", 74, 272, 42, 14, EDIT_RIGHT},
    {K::Text, IDC_STATIC, kLabelFinalRatio, 16, 292, 46, 8, 0},
    {K::Edit, IDC_FINAL_RATIO, "", 74, 289, 42, 14, EDIT_RIGHT},
    {K::Button, IDC_COUNT, "数える", 7, 349, 116, 18, STYLE_TABSTOP},
    {K::Edit, IDC_NAME, "", 74, 188, 42, 14, EDIT_RIGHT},
    {K::Text, IDC_STATIC, kLabelName, 16, 192, 15, 8, 0},
    {K::Button, IDC_ADD, "追加", 95, 327, 29, 17, STYLE_TABSTOP},
    {K::BlackFrame, IDC_PICTURE, "", 132, 22, 418, 345, 0},
    {K::Button, IDC_SELECT_IMAGE, "画像選択", 517, 6, 33, 14, STYLE_TABSTOP},
    {K::Edit, IDC_IMAGE_PATH, "", 249, 6, 147, 14, EDIT_RIGHT},
    {K::Edit, IDC_DATA_PATH, "", 169, 372, 381, 13, STYLE_TABSTOP | STYLE_READONLY},
    {K::Text, IDC_STATIC, kLabelDataPath, 136, 374, 31, 8, 0},
    {K::GroupBox, IDC_STATIC, "リールパラメータ", 7, 176, 117, 148, STYLE_CENTER},
    {K::Button, IDC_COPY, "コピー", 7, 327, 31, 17, STYLE_TABSTOP},
    {K::Button, IDC_PASTE, "貼り付け", 40, 327, 34, 17, STYLE_TABSTOP},
    {K::ListBox, IDC_RECORD_LIST, "", 7, 22, 117, 150, STYLE_TABSTOP | STYLE_VSCROLL},
    {K::Button, IDC_PAN_UP, "↑", 495, 323, 19, 14, STYLE_TABSTOP},
    {K::Button, IDC_PAN_DOWN, "↓", 495, 343, 19, 14, STYLE_TABSTOP},
    {K::Button, IDC_PAN_RIGHT, "→", 518, 334, 19, 14, STYLE_TABSTOP},
    {K::Button, IDC_PAN_LEFT, "←", 473, 335, 19, 14, STYLE_TABSTOP},
    {K::CheckBox, IDC_SHRINK, "縮小", 217, 6, 28, 15, STYLE_TABSTOP},
    {K::Edit, IDC_RESULT, "", 26, 371, 92, 14, STYLE_TABSTOP},
    {K::Text, IDC_STATIC, kLabelResult, 7, 374, 15, 8, 0},
    {K::Edit, IDC_REMARK, "", 74, 308, 42, 14, EDIT_RIGHT},
    {K::Text, IDC_STATIC, kLabelRemark, 15, 310, 46, 8, 0},
};

// Pins the control count at 35, so adding or removing a control does not compile until this number
// changes too.
static_assert(std::size(kForm) == 35);

// Each of the form's 11 edit boxes with its label's text. The image path box has no label constant
// and gets its own literal here. Ids not listed, such as buttons, get an empty name.
constexpr std::pair<int, const char *> kEditNames[] = {
    {IDC_NAME, kLabelName},
    {IDC_REEL_MIN, kLabelReelMin},
    {IDC_REEL_MAX, kLabelReelMax},
    {IDC_CHIP_THICK, kLabelChipThick},
    {IDC_CHIP_PITCH, kLabelChipPitch},
    {IDC_SIDE_THICK, kLabelSideThick},
    {IDC_FINAL_RATIO, kLabelFinalRatio},
    {IDC_REMARK, kLabelRemark},
    {IDC_DATA_PATH, kLabelDataPath},
    {IDC_RESULT, kLabelResult},
    {IDC_IMAGE_PATH, "画像パス"},
};

// One short line for each control, in the words of the help.
constexpr std::pair<int, const char *> kTooltips[] = {
    {IDC_NAME, "リールの名前。一覧と印刷に出ます"},
    {IDC_REEL_MIN, "ハブ（テープを巻き始める芯）の直径 mm"},
    {IDC_REEL_MAX, "フランジの直径 mm。写真の縮尺に使い、個数の計算には使いません"},
    {IDC_CHIP_THICK, "テープが一周するごとに増える半径 mm（テープ一枚分の厚さ）"},
    {IDC_CHIP_PITCH, "テープ上の部品の間隔 mm（2 または 4 など）"},
    {IDC_SIDE_THICK, "ハブの外側から巻かれたテープの外側までの厚さ mm（片側）"},
    {IDC_FINAL_RATIO, "いちばん外側の一周のうち部品が残っている割合（0〜1）"},
    {IDC_REMARK, "自由なメモ。一覧と印刷に出ます"},
    {IDC_RESULT, "個数 (テープの長さ mm, 巻き数)"},
    {IDC_COUNT, "寸法を記録に入れて個数を見積もります（欄の中で Enter でも同じ）"},
    {IDC_ADD, "記録を一件増やします"},
    {IDC_COPY, "選んだ記録の名前・寸法・画像を覚えます"},
    {IDC_PASTE, "覚えた名前・寸法・画像を選んだ記録に入れます"},
    {IDC_SELECT_IMAGE, "リールの写真を選びます"},
    {IDC_IMAGE_PATH, "写真のパス（データパスからの相対パス、またはフルパス）"},
    {IDC_DATA_PATH, "記録ファイルのフォルダー。写真はここからの相対パスで記録されます"},
    {IDC_PAN_UP, "写真を上へ動かします"},
    {IDC_PAN_DOWN, "写真を下へ動かします"},
    {IDC_PAN_RIGHT, "写真を右へ動かします"},
    {IDC_PAN_LEFT, "写真を左へ動かします"},
    {IDC_SHRINK, "大きな写真を枠に収まるように縮めて表示します"},
};

} // namespace

// The picture frame, the record list and the labels have no entry, so they get an empty view.
std::string_view ControlTooltip(int id)
{
    for (const auto &[control, tooltip] : kTooltips) {
        if (control == id)
            return tooltip;
    }
    return {};
}

// The array becomes a span over all 35 entries; the data is static, so the span stays valid for
// the program's whole run.
std::span<const ControlResource> FormResource()
{
    return kForm;
}

std::string_view EditName(int id)
{
    // The first match wins, and each id appears only once.
    for (const auto &[edit, name] : kEditNames) {
        if (edit == id)
            return name;
    }
    return {};
}
