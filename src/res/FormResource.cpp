#include "FormResource.h"

namespace {

using K = ControlKind;

constexpr unsigned EDIT_RIGHT = STYLE_TABSTOP | STYLE_RIGHT;

constexpr ControlResource kForm[] = {
    {K::Text, IDC_STATIC, "Korlavo", 14, 9, 84, 8, STYLE_CENTER},
    {K::Text, IDC_STATIC, "リール径（最低）", 16, 211, 48, 8, 0},
    {K::Edit, IDC_REEL_MIN, "", 74, 208, 42, 14, EDIT_RIGHT},
    {K::Text, IDC_STATIC, "リール径（最大）", 16, 226, 48, 8, 0},
    {K::Edit, IDC_REEL_MAX, "", 74, 223, 42, 14, EDIT_RIGHT},
    {K::Text, IDC_STATIC, "チップ厚さ", 16, 242, 30, 8, 0},
    {K::Edit, IDC_CHIP_THICK, "", 74, 239, 42, 14, EDIT_RIGHT},
    {K::Text, IDC_STATIC, "チップピッチ", 16, 258, 33, 8, 0},
    {K::Edit, IDC_CHIP_PITCH, "", 74, 255, 42, 14, EDIT_RIGHT},
    {K::Text, IDC_STATIC, "厚さ（片側）", 16, 275, 36, 8, 0},
    {K::Edit, IDC_SIDE_THICK, "", 74, 272, 42, 14, EDIT_RIGHT},
    {K::Text, IDC_STATIC, "残割合（最終）", 16, 292, 46, 8, 0},
    {K::Edit, IDC_FINAL_RATIO, "", 74, 289, 42, 14, EDIT_RIGHT},
    {K::Button, IDC_COUNT, "数える", 7, 349, 116, 18, STYLE_TABSTOP},
    {K::Edit, IDC_NAME, "", 74, 188, 42, 14, EDIT_RIGHT},
    {K::Text, IDC_STATIC, "名称", 16, 192, 15, 8, 0},
    {K::Button, IDC_ADD, "追加", 95, 327, 29, 17, STYLE_TABSTOP},
    {K::BlackFrame, IDC_PICTURE, "", 132, 22, 418, 345, 0},
    {K::Button, IDC_SELECT_IMAGE, "画像選択", 517, 6, 33, 14, STYLE_TABSTOP},
    {K::Edit, IDC_IMAGE_PATH, "", 249, 6, 147, 14, EDIT_RIGHT},
    {K::Edit, IDC_DATA_PATH, "", 169, 372, 381, 13, STYLE_TABSTOP | STYLE_READONLY},
    {K::Text, IDC_STATIC, "データパス", 136, 374, 31, 8, 0},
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
    {K::Text, IDC_STATIC, "個数", 7, 374, 15, 8, 0},
    {K::Edit, IDC_REMARK, "", 74, 308, 42, 14, EDIT_RIGHT},
    {K::Text, IDC_STATIC, "備考（テキスト）", 15, 310, 46, 8, 0},
};

static_assert(std::size(kForm) == 35);

} // namespace

std::span<const ControlResource> FormResource()
{
    return kForm;
}
