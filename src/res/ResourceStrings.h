#pragma once

// The program's own texts, keyed by their resource numbers, in UTF-8.
// Plain C++ so that the command-line tool shows the same messages as the program.

#include <cstddef>
#include <string>
#include <string_view>

enum ResourceId : int {
    // The program's own messages beyond the framework's.
    IDP_FILE_CHANGED_ON_DISK = 201,
    IDP_PICTURE_PATH_NOT_ANSI = 202,
    IDP_ASK_TO_DELETE_RECORD = 203,
    IDS_DELETE_RECORD = 204,
    IDS_MOVE_RECORD_UP = 205,
    IDS_MOVE_RECORD_DOWN = 206,
    IDS_PICTURE_FILES_FILTER = 207,
    IDS_PRINT_BUTTON_NAME = 208,
    IDS_PRINT_PICTURES = 209,
    IDP_NO_PRINTER = 210,
    IDP_UNKNOWN_PRINTER = 211,
    IDS_OVERVIEW_TITLE = 212,
    IDS_HELP_TITLE = 213,
    IDS_COLUMN_COUNT = 214,
    IDS_COLUMN_LENGTH = 215,
    IDS_COLUMN_REMARK = 216,
    IDS_COLUMN_PICTURE = 217,
    IDS_MEASURE_TITLE = 218,
    IDS_MEASURE_PHOTO_ITEM = 219,
    IDS_OUTLINE_FLANGE = 220,
    IDS_OUTLINE_ROLL = 221,
    IDS_OUTLINE_HUB = 222,
    IDS_MEASURE_SNAP = 223,
    IDS_MEASURE_HINT = 224,
    IDS_OUTLINE_POINTS = 225,
    IDS_OUTLINE_CIRCLE = 226,
    IDS_OUTLINE_ELLIPSE = 227,
    IDS_ROLL_DIAMETER = 228,
    IDS_MEASURE_TOO_FEW_POINTS = 229,
    IDS_MEASURE_POINTS_ON_ONE_LINE = 230,
    IDS_MEASURE_NO_ELLIPSE = 231,
    IDS_MEASURE_ROLL_NOT_IN_FLANGE = 232,
    IDS_MEASURE_HUB_NOT_IN_ROLL = 233,
    IDP_MEASURE_NO_PHOTO = 234,
    IDP_MEASURE_PHOTO_NOT_LOADABLE = 235,
    IDP_MEASURE_NO_FLANGE = 236,
    IDS_CALIBRATE_TITLE = 237,
    IDS_CALIBRATE_HINT = 238,
    IDS_CALIBRATE_LABEL_COUNT = 239,
    IDS_CALIBRATE_RESULT = 240,
    IDS_CALIBRATE_WRITE = 241,
    IDP_VALUE_NOT_NEGATIVE = 242,
    IDP_VALUE_NOT_POSITIVE = 243,
    IDP_VALUE_NOT_RATIO = 244,
    IDP_REEL_TOO_MANY_TURNS = 245,
    IDP_REEL_COUNT_TOO_LARGE = 246,
    IDS_CALIBRATE_NOT_FOUND = 247,
    IDS_NO_COUNT = 248,
    IDP_PRINTER_NOT_ACCEPTING = 249,
    IDP_PRINTER_STOPPED = 250,
    IDP_PRINT_JOB_STOPPED = 251,
    IDP_PRINTER_NO_ANSWER = 252,
    IDP_PRINT_NOT_SUBMITTED = 253,
    IDS_DEFAULT_PRINTER = 254,
    IDS_PREPARING_PICTURES = 255,
    IDS_CANCEL = 256,
    IDS_MEASURE_FINDING = 257,
    IDS_MEASURE_FOUND = 258,
    IDS_MEASURE_NOT_FOUND = 259,
    IDS_MEASURE_DETECT = 260,
    IDS_MEASURE_FIT_WHOLE = 261,
    IDS_MEASURE_CLEAR_OUTLINE = 262,
    IDP_MEASURE_DISCARD_POINTS = 263,
    IDP_MEASURE_REPLACE_EDITED = 264,
    IDS_LABEL_TITLE = 265,
    IDS_LABEL_READING = 266,
    IDS_LABEL_NONE = 267,
    IDS_LABEL_PART = 268,
    IDS_LABEL_QUANTITY = 269,
    IDS_LABEL_LOT = 270,
    IDS_LABEL_DATE = 271,
    IDS_LABEL_ORIGIN = 272,
    IDS_LABEL_CODE = 273,
    IDS_LABEL_TO_NAME = 274,
    IDS_LABEL_TO_CALIBRATION = 275,
    IDS_CALIBRATE_FROM_LABEL = 276,
    IDS_LABEL_ESTIMATE = 277,
    IDS_LABEL_SIZE_TITLE = 278,
    IDS_LABEL_SIZE_MEDIUM = 279,
    IDS_LABEL_SIZE_WIDTH = 280,
    IDS_LABEL_SIZE_HEIGHT = 281,
    IDS_LABEL_SIZE_CUSTOM = 282,
    IDP_LABELS_LEFT_OUT = 283,
    IDS_COLUMN_SHELF_COUNT = 284,
    IDS_COLUMN_CHECKED = 285,
    IDS_SHEET_TOTALS = 286,
    IDS_SHEET_NO_REEL = 287,
    IDS_SHEET_ORDER = 288,
    IDS_SORT_ASCENDING = 289,
    IDS_SORT_DESCENDING = 290,
    IDS_OVERVIEW_SHOWN = 291,
    IDS_OVERVIEW_SELECTED = 292,
    IDS_OVERVIEW_PRINT = 293,
    IDS_OVERVIEW_PREVIEW = 294,
    IDS_OVERVIEW_EXPORT = 295,
    IDS_WORKBOOK_FILTER = 296,
    IDS_EXPORT_TITLE = 297,
    IDP_LABEL_NAME_TOO_LONG = 298,
    IDS_LABEL_READ_FAILED = 320,
    IDP_RECOVERY_OFFER = 321,
    IDP_RECOVERY_DISCARD = 322,
    IDP_RECOVERY_UNREADABLE = 323,
    IDP_ASK_TO_STORE_INPUT = 324,
    IDS_PRINTING = 325,
    IDS_MEASURE_LOADING = 326,
    IDS_MEASURE_CAMERA_CLOSE = 327,
    IDS_MEASURE_FLANGE_NOT_STANDARD = 328,
    IDS_MEASURE_STANDARD_FLANGE = 329,
    IDS_MEASURE_TWO_COUNTS = 330,
    IDS_STATUS_PHOTO_COUNTS = 331,
    IDS_CALIBRATE_LABEL_IS_FULL = 332,
    IDS_CALIBRATE_REEL_IS_FULL = 333,
    IDS_CALIBRATE_FAR_FROM_CURRENT = 334,
    IDP_LABEL_SIZE_NOT_OFFERED = 335,
    IDS_LABEL_MEASUREMENTS = 336,
    IDS_LABEL_PART_NUMBERS = 337,
    IDS_LABEL_RECORD = 338,
    IDS_LABEL_NAME = 339,
    IDS_APP_TITLE = 57344,
    IDS_IDLE_MESSAGE = 57345,
    IDS_OPEN_TITLE = 61440,
    IDS_SAVE_AS_TITLE = 61441,
    IDS_ALL_FILES_FILTER = 61442,
    IDS_UNTITLED = 61443,
    IDP_FAILED_TO_OPEN_DOC = 61697,
    IDP_FAILED_TO_SAVE_DOC = 61698,
    IDP_ASK_TO_SAVE = 61699,
    IDP_FAILED_TO_CREATE_DOC = 61700,
    IDP_UNREG_DONE = 61707,
    IDP_FAILED_INVALID_FORMAT = 61728,
    IDP_FILE_GENERIC = 61745,
    IDP_FILE_NOT_FOUND = 61746,
    IDP_FILE_BAD_PATH = 61747,
    IDP_FILE_TOO_MANY_OPEN = 61748,
    IDP_FILE_ACCESS_DENIED = 61749,
    IDP_FILE_INVALID_FILE = 61750,
    IDP_FILE_REMOVE_CURRENT = 61751,
    IDP_FILE_DIR_FULL = 61752,
    IDP_FILE_BAD_SEEK = 61753,
    IDP_FILE_HARD_IO = 61754,
    IDP_FILE_SHARING = 61755,
    IDP_FILE_LOCKING = 61756,
    IDP_FILE_DISK_FULL = 61757,
    IDP_FILE_EOF = 61758,
};

// The fields of the document template string (string 128), separated by line feeds.
enum DocumentTemplateField : int {
    TEMPLATE_WINDOW_TITLE = 0,
    TEMPLATE_FILTER_NAME = 3,
    TEMPLATE_EXTENSION = 4,
    TEMPLATE_FILE_TYPE_ID = 5,
    TEMPLATE_FILE_TYPE_NAME = 6,
};

// The text of string `id`, or an empty view when there is none.
std::string_view ResourceString(int id);

// A program that speaks the user's language rather than the window's Japanese (krlv) gives the
// texts it shares with the window through `translation`: the text of `id`, or null for the
// resource's own. Set once at start-up.
void TranslateResourceStrings(const char *(*translation)(int id));

// A message names a path or a name of at most this many characters: a longer one would make a
// message box taller than any screen.
constexpr std::size_t MAX_MESSAGE_ARGUMENT_CHARACTERS = 260;

// `utf8` as a message shows it: whole up to the limit, else its start and end with "…" between.
std::string ShortenedForMessage(std::string_view utf8);

// The text of string `id` with "%1" replaced by `argument`, shortened for a message.
std::string FormatResourceString(int id, std::string_view argument);

// Field `field` of the document template string.
std::string_view DocumentTemplateString(DocumentTemplateField field);
