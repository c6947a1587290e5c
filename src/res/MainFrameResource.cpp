/*
 * Describes the main window's menu bar, accelerator keys and toolbar as constant tables, handed
 * out as spans. Menu and toolbar entries with id 0 are separators. A shortcut written after a tab
 * in an item's text is only shown there; the keys that act are those in the accelerator table.
 */
#include "MainFrameResource.h"

#include "CommandIds.h"

namespace {

// The third field is true only for the recent-files entry, whose id begins the range that ends at
// ID_FILE_MRU_LAST.
constexpr MenuItemResource kFileItems[] = {
    {ID_FILE_NEW, "新規作成\tCtrl+N(&N)", false},
    {ID_FILE_OPEN, "開く...\tCtrl+O(&O)", false},
    {ID_FILE_SAVE, "上書き保存\tCtrl+S(&S)", false},
    {ID_FILE_SAVE_AS, "名前を付けて保存(&A)...", false},
    {0, "", false},
    {ID_FILE_ADD_PHOTOS, "写真から追加(&I)...", false},
    {0, "", false},
    {ID_FILE_PRINT, "印刷(&P)...\tCtrl+P", false},
    {ID_FILE_PRINT_PREVIEW, "印刷プレビュー(&V)", false},
    {ID_FILE_PRINT_LABELS, "ラベル印刷(&B)...", false},
    {0, "", false},
    {ID_FILE_MRU_FILE1, "最近使ったファイル", true},
    {0, "", false},
    {ID_APP_EXIT, "アプリケーションの終了(&X)", false},
};

constexpr MenuItemResource kEditItems[] = {
    {ID_EDIT_UNDO, "元に戻す\tCtrl+Z(&U)", false},  {0, "", false},
    {ID_EDIT_CUT, "切り取り\tCtrl+X(&T)", false},   {ID_EDIT_COPY, "コピー\tCtrl+C(&C)", false},
    {ID_EDIT_PASTE, "貼り付け\tCtrl+V(&P)", false},
};

constexpr MenuItemResource kViewItems[] = {
    {ID_VIEW_TOOLBAR, "ツール バー(&T)", false},
    {ID_VIEW_STATUS_BAR, "ステータス バー(&S)", false},
    {ID_VIEW_OVERVIEW, "一覧(&L)\tF8", false},
    {0, "", false},
    {ID_VIEW_MEASURE_PHOTO, "写真で測る(&M)...\tCtrl+M", false},
    {ID_VIEW_CALIBRATE, "満杯リールで較正(&C)...", false},
    {ID_VIEW_READ_LABEL, "ラベルを読む(&R)...\tCtrl+L", false},
    {ID_VIEW_SAVE_PART_SETTINGS, "部品設定に保存(&P)", false},
};

constexpr MenuItemResource kHelpItems[] = {
    {ID_HELP_CONTENTS, "使い方(&H)\tF1", false},
    {ID_APP_ABOUT, "バージョン情報 Korlavo(&A)...", false},
};

// The popups appear left to right in this order.
constexpr MenuPopupResource kMenu[] = {
    {"ファイル(&F)", kFileItems},
    {"編集(&E)", kEditItems},
    {"表示(&V)", kViewItems},
    {"ヘルプ(&H)", kHelpItems},
};

// Undo, cut, copy and paste each have two keys: Ctrl+Z or Alt+Backspace, Ctrl+X or Shift+Del,
// Ctrl+C or Ctrl+Ins, Ctrl+V or Shift+Ins. F6 and Shift+F6 have no menu item.
constexpr AcceleratorResource kAccelerators[] = {
    {"Ctrl+N", ID_FILE_NEW},    {"Ctrl+O", ID_FILE_OPEN},          {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+P", ID_FILE_PRINT},  {"Ctrl+Z", ID_EDIT_UNDO},          {"Ctrl+X", ID_EDIT_CUT},
    {"Ctrl+C", ID_EDIT_COPY},   {"Ctrl+V", ID_EDIT_PASTE},         {"Alt+Backspace", ID_EDIT_UNDO},
    {"Shift+Del", ID_EDIT_CUT}, {"Ctrl+Ins", ID_EDIT_COPY},        {"Shift+Ins", ID_EDIT_PASTE},
    {"F6", ID_NEXT_PANE},       {"Shift+F6", ID_PREV_PANE},        {"F8", ID_VIEW_OVERVIEW},
    {"F1", ID_HELP_CONTENTS},   {"Ctrl+M", ID_VIEW_MEASURE_PHOTO}, {"Ctrl+L", ID_VIEW_READ_LABEL},
};

// Each 0 marks a gap between the groups: file, edit, then print and about.
constexpr int kToolbar[] = {
    ID_FILE_NEW, ID_FILE_OPEN,  ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
    0,           ID_FILE_PRINT, ID_APP_ABOUT,
};

} // namespace

std::span<const MenuPopupResource> MainMenuResource()
{
    return kMenu;
}

std::span<const AcceleratorResource> MainAcceleratorResource()
{
    return kAccelerators;
}

std::span<const int> MainToolbarResource()
{
    return kToolbar;
}
