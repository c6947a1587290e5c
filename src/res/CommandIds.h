#pragma once

// Command numbers shared by the menu, the accelerators, the toolbar and the string table.

enum CommandId : int {
    ID_VIEW_OVERVIEW = 32771,
    ID_HELP_CONTENTS = 32772,
    ID_VIEW_MEASURE_PHOTO = 32773,
    ID_VIEW_CALIBRATE = 32774,
    ID_VIEW_READ_LABEL = 32775,
    ID_FILE_PRINT_LABELS = 32776,
    ID_FILE_ADD_PHOTOS = 32777,
    ID_VIEW_SAVE_PART_SETTINGS = 32778,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_FILE1 = 57616,
    ID_FILE_MRU_LAST = 57631,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_INDICATOR_CAPS = 59137,
    ID_INDICATOR_NUM = 59138,
    ID_INDICATOR_SCRL = 59139,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};

// Resource number of the menu, accelerators, toolbar, main icon and document template string.
constexpr int IDR_MAINFRAME = 128;
