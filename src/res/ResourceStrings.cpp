/*
 * Holds the program's texts as a fixed table pairing a resource number with UTF-8 text. Lookups
 * use that table unless a translation function, set through TranslateResourceStrings, supplies its
 * own text first. ResourceString is the single lookup the other functions build on.
 * FormatResourceString fills a text's first "%1" with an argument cut down by ShortenedForMessage.
 * DocumentTemplateString picks one line-feed separated field out of the IDR_MAINFRAME text. The
 * only shared state is the translation pointer, which every lookup reads.
 */
#include "ResourceStrings.h"

#include "CommandIds.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// ResourceString searches this table front to back, so the order of entries does not matter, but a
// number listed twice would only ever yield its first text. Texts with "%1" suit
// FormatResourceString; those that also hold "%2" or "%3" need a caller that fills the markers
// itself, as PartSettingsFailureMessage does with QString::arg. Several command entries hold two
// parts split by a line feed.
constexpr std::pair<int, std::string_view> kStrings[] = {
    {IDR_MAINFRAME,
     "Korlavo\n\nKorlavo\nKorlavo Files (*.krlv)\n.krlv\nKorlavo.Document\nKorlavo.Document"},
    {IDP_FILE_CHANGED_ON_DISK, "%1 は他のプログラムによって変更されています。上書きしますか?"},
    {IDP_PICTURE_PATH_NOT_ANSI, "画像のパスに記録ファイルに保存できない文字 %1 が含まれています。"
                                "名前を変えてから選択してください。"},
    {IDP_ASK_TO_DELETE_RECORD, "%1 を削除しますか?"},
    {IDS_DELETE_RECORD, "削除"},
    {IDS_MOVE_RECORD_UP, "上へ移動"},
    {IDS_MOVE_RECORD_DOWN, "下へ移動"},
    {IDS_PICTURE_FILES_FILTER, "画像ファイル (*.jpg *.jpeg *.png *.gif *.bmp)"},
    {IDS_PRINT_BUTTON_NAME, "印刷"},
    {IDS_PRINT_PICTURES, "リールの画像を入れる"},
    {IDP_NO_PRINTER, "印刷に使えるプリンターがありません。"},
    {IDP_UNKNOWN_PRINTER, "プリンター %1 が見つかりませんでした。"},
    {ID_FILE_PRINT, "作業中のファイルを印刷\n印刷"},
    {ID_FILE_PRINT_PREVIEW, "印刷される状態を表示\n印刷プレビュー"},
    {IDS_OVERVIEW_TITLE, "Korlavo - 一覧"},
    {IDS_HELP_TITLE, "Korlavo - 使い方"},
    {IDS_COLUMN_COUNT, "個数"},
    {IDS_COLUMN_LENGTH, "長さ"},
    {IDS_COLUMN_REMARK, "備考"},
    {IDS_COLUMN_PICTURE, "画像"},
    {IDS_MEASURE_TITLE, "Korlavo - 写真で測る"},
    {IDS_MEASURE_PHOTO_ITEM, "写真で測る(&M)..."},
    {IDS_OUTLINE_FLANGE, "フランジの縁(&F)"},
    {IDS_OUTLINE_ROLL, "巻いたテープの外側(&R)"},
    {IDS_OUTLINE_HUB, "ハブの縁(&H)"},
    {IDS_MEASURE_SNAP, "点を縁に合わせる(&S)"},
    {IDS_MEASURE_HINT,
     "輪郭を選んで、写真のその縁をクリックします。3 点で円、6 点以上で楕円になります。"
     "点はドラッグで動かし、右クリックで消します。ホイールで拡大・縮小、"
     "点のない所をドラッグすると写真が動きます。Tab で点を選び、矢印キーで 1 画素"
     "（Shift で 10 画素）動かし、Delete で消します。"},
    {IDS_OUTLINE_POINTS, "%1 点"},
    {IDS_OUTLINE_CIRCLE, "%1 点・円"},
    {IDS_OUTLINE_ELLIPSE, "%1 点・楕円"},
    {IDS_ROLL_DIAMETER, "巻いたテープの直径"},
    {IDS_MEASURE_TOO_FEW_POINTS, "%1に 3 点以上置いてください。"},
    {IDS_MEASURE_POINTS_ON_ONE_LINE, "%1の点が一直線に並んでいます。"},
    {IDS_MEASURE_NO_ELLIPSE, "%1の点を通る楕円が求まりません。"},
    {IDS_MEASURE_ROLL_NOT_IN_FLANGE, "巻いたテープの外側がフランジの縁の内側にありません。"},
    {IDS_MEASURE_HUB_NOT_IN_ROLL, "ハブの縁が巻いたテープの外側の内側にありません。"},
    {IDP_MEASURE_NO_PHOTO,
     "この記録には写真がありません。画像選択で写真を選んでから測ってください。"},
    {IDP_MEASURE_PHOTO_NOT_LOADABLE, "写真 %1 を読み込めません。"},
    {IDP_MEASURE_NO_FLANGE,
     "写真の縮尺にはフランジの直径を使います。リール径（最大）に 0 より大きい値を入れてから"
     "測ってください。"},
    {IDS_CALIBRATE_TITLE, "Korlavo - 満杯リールで較正"},
    {IDS_CALIBRATE_HINT, "満杯リールのラベルに印刷された個数と、そのリールの寸法を入れてください。"
                         "個数がラベルにいちばん近くなるチップ厚さを 0.05〜5.00 mm から探します。"},
    {IDS_CALIBRATE_LABEL_COUNT, "ラベルの個数"},
    {IDS_CALIBRATE_RESULT, "チップ厚さ %1 mm で %2 個（ラベルとの差 %3）"},
    {IDS_CALIBRATE_WRITE, "厚さを書き込む(&W)"},
    {IDP_VALUE_NOT_NEGATIVE, "%1には 0 以上の数を入れてください。"},
    {IDP_VALUE_NOT_POSITIVE, "%1には 0 より大きい数を入れてください。"},
    {IDP_VALUE_NOT_RATIO, "%1には 0 から 1 までの数を入れてください。"},
    {IDP_REEL_TOO_MANY_TURNS,
     "巻き数が 100000 を超えます。チップ厚さと厚さ（片側）を確かめてください。"},
    {IDP_REEL_COUNT_TOO_LARGE, "個数が大きすぎて数えられません。チップピッチを確かめてください。"},
    {IDS_CALIBRATE_NOT_FOUND, "0.05〜5.00 mm のどの厚さでも個数がラベルの 5% 以内になりません"
                              "（いちばん近いのは %1 mm で %2 個）。"},
    {IDS_NO_COUNT, "—"},
    {IDP_PRINTER_NOT_ACCEPTING, "プリンター %1 は印刷を受け付けていません。"},
    {IDP_PRINTER_STOPPED, "プリンター %1 は停止しています。印刷できませんでした。"},
    {IDP_PRINT_JOB_STOPPED, "プリンター %1 での印刷は止められました。"},
    {IDP_PRINTER_NO_ANSWER, "プリンター %1 から応答がありません。印刷できませんでした。"},
    {IDP_PRINT_NOT_SUBMITTED, "プリンター %1 に印刷を送れませんでした。"},
    {IDS_DEFAULT_PRINTER, "（既定のプリンター）"},
    {IDS_PREPARING_PICTURES, "リールの画像を準備しています"},
    {IDS_CANCEL, "キャンセル"},
    {IDS_MEASURE_FINDING, "写真から輪郭を探しています..."},
    {IDS_MEASURE_FOUND,
     "輪郭を写真から自動で見つけました。写真の縁と合っているか確かめてください。"},
    {IDS_MEASURE_NOT_FOUND, "%1は見つかりませんでした。点を置いてください。"},
    {IDS_MEASURE_DETECT, "自動検出(&A)"},
    {IDS_MEASURE_FIT_WHOLE, "全体表示(&W)"},
    {IDS_MEASURE_CLEAR_OUTLINE, "この輪郭の点を消す(&E)"},
    {IDP_MEASURE_DISCARD_POINTS, "置いたり動かしたりした点を捨てて閉じますか?"},
    {IDP_MEASURE_REPLACE_EDITED, "手で直した輪郭も、見つけた輪郭で置き換えますか?"},
    {IDS_LABEL_TITLE, "Korlavo - ラベルを読む"},
    {IDS_LABEL_READING, "写真のラベルを読んでいます..."},
    {IDS_LABEL_NONE,
     "写真にコードが見つかりません。ラベルが大きく、ピントの合った写真で試してください。"},
    {IDS_LABEL_PART, "部品番号"},
    {IDS_LABEL_QUANTITY, "数量"},
    {IDS_LABEL_LOT, "ロット"},
    {IDS_LABEL_DATE, "製造週"},
    {IDS_LABEL_ORIGIN, "原産国"},
    {IDS_LABEL_CODE, "コード"},
    {IDS_LABEL_TO_NAME, "名称に入れる(&N)"},
    {IDS_LABEL_TO_CALIBRATION, "較正に使う(&C)"},
    {IDS_CALIBRATE_FROM_LABEL, "ラベルから(&L)"},
    {IDS_LABEL_ESTIMATE, "見積 %1 個"},
    {IDS_LABEL_SIZE_TITLE, "Korlavo - ラベルの大きさ"},
    {IDS_LABEL_SIZE_MEDIUM, "ラベル用紙(&M)"},
    {IDS_LABEL_SIZE_WIDTH, "幅(&W)"},
    {IDS_LABEL_SIZE_HEIGHT, "高さ(&H)"},
    {IDS_LABEL_SIZE_CUSTOM, "その他の大きさ"},
    {IDP_LABELS_LEFT_OUT, "記録 %1 はリールを表していないため、ラベルを印刷しません。"},
    {IDP_LABEL_NAME_TOO_LONG,
     "記録 %1（%2）は部品番号が長すぎてラベルのコードに入らないため、ラベルを印刷しません。"},
    {IDS_COLUMN_SHELF_COUNT, "実数"},
    {IDS_COLUMN_CHECKED, "確認"},
    {IDS_SHEET_TOTALS, "合計　リール %1 本　個数 %2"},
    {IDS_SHEET_NO_REEL, "リールを表していない記録 %1 件（合計に含めていません）"},
    {IDS_SHEET_ORDER, "並び順: %1"},
    {IDS_SORT_ASCENDING, "%1（昇順）"},
    {IDS_SORT_DESCENDING, "%1（降順）"},
    {IDS_OVERVIEW_SHOWN, "%1 件　個数合計 %2"},
    {IDS_OVERVIEW_SELECTED, "選択 %1 件　個数合計 %2"},
    {IDS_OVERVIEW_PRINT, "印刷(&P)..."},
    {IDS_OVERVIEW_PREVIEW, "印刷プレビュー(&V)"},
    {IDS_OVERVIEW_EXPORT, "書き出し(&E)..."},
    {IDS_WORKBOOK_FILTER, "Excel ブック (*.xlsx)"},
    {IDS_EXPORT_TITLE, "書き出し"},
    {IDS_LABEL_READ_FAILED, "この写真のコードを読めませんでした（読み取りが異常終了しました）"},
    {IDP_RECOVERY_OFFER, "前回、保存されずに終わった記録があります。復元しますか？\n\n%1"},
    {IDP_RECOVERY_DISCARD, "復元しない記録は削除され、元に戻せません。削除しますか？"},
    {IDP_RECOVERY_UNREADABLE, "前回の記録の復元ファイル %1 を読めません。削除しますか？"},
    {IDP_ASK_TO_STORE_INPUT, "%1 に入力した値はまだ数えていません。数えて記録しますか？"},
    {IDS_PRINTING, "%1 に印刷しています..."},
    {IDS_MEASURE_LOADING, "写真を読み込んでいます..."},
    {IDS_MEASURE_CAMERA_CLOSE,
     "カメラがリールに近いため、奥行きの補正で厚さが %1 % 変わりました。"
     "少し離れてズームして撮ると確かになります。"},
    {IDS_MEASURE_FLANGE_NOT_STANDARD,
     "リール径（最大） %1 mm は、リールの標準の大きさ（%2 mm）のどれからも 2 mm 以上離れています。"},
    {IDS_MEASURE_STANDARD_FLANGE, "%1 インチ"},
    {IDS_MEASURE_TWO_COUNTS, "%1 〜 %2（写真では 1 巻きの違いを見分けられません）"},
    {IDS_STATUS_PHOTO_COUNTS, "写真では %1 〜 %2"},
    {IDS_CALIBRATE_LABEL_IS_FULL,
     "ラベルの個数は、メーカーから出荷されたときの満杯のリールの個数です。使いかけのリールでは較正できません。"},
    {IDS_CALIBRATE_REEL_IS_FULL, "このリールは満杯（未使用）です(&F)"},
    {IDS_CALIBRATE_FAR_FROM_CURRENT,
     "提案の厚さ %1 mm は、いまのチップ厚さ %2 mm と 30% 以上違います。"},
    {IDP_LABEL_SIZE_NOT_OFFERED,
     "プリンター %1 には %2 mm のラベル用紙がありません。このプリンターの用紙（mm）: %3"},
    {IDS_LABEL_MEASUREMENTS, "ハブ %1　最大 %2　厚さ %3　ピッチ %4　片側 %5"},
    {IDS_LABEL_PART_NUMBERS, "コードに入れる部品番号(&P)"},
    {IDS_LABEL_RECORD, "番号"},
    {IDS_LABEL_NAME, "名称"},
    {IDS_LABEL_MAKER, "メーカー"},
    {IDS_LABEL_DISTRIBUTOR_NUMBER, "商社品番"},
    {IDS_LABEL_CUSTOMER_REFERENCE, "顧客番号"},
    {IDS_LABEL_ORDER, "注文番号"},
    {IDS_LABEL_LAYOUT, "形式"},
    {IDS_LABEL_LAYOUT_UNKNOWN, "ラベルの形式が分かりません"},
    {IDS_LABEL_TEXT, "読み取った内容"},
    {IDS_LABEL_SCAN, "スキャナー入力(&S)"},
    {IDS_LABEL_NO_PHOTO, "この記録には写真がありません。ラベルをスキャナーで読み取ってください。"},
    {IDS_LABEL_SCANNED, "スキャナー"},
    {IDS_MEASURE_LAYERS, "写真の層: %1 mm（%2 層）"},
    {IDS_MEASURE_LAYERS_MEASURING, "写真の層: 測っています..."},
    {IDS_MEASURE_LAYERS_TOO_FEW_RAYS,
     "写真の層: 測れません（層の輪の間隔がそろう向きが %1 本で、%2 本に足りません）"},
    {IDS_MEASURE_LAYERS_TOO_FINE,
     "写真の層: 測れません（層の輪の間隔が写真の %1 画素で、%2 画素に足りません）"},
    {IDS_MEASURE_LAYERS_TOO_SPREAD,
     "写真の層: 測れません（層の間隔が向きによって %1% ばらつき、%2% を超えます）"},
    {IDS_MEASURE_USE_LAYERS, "厚さに使う(&T)"},
    {IDS_MEASURE_LAYERS_DISAGREE,
     "いまのチップ厚さ %1 mm は、写真の層 %2 mm と 10% 以上違います。"},
    {ID_FILE_PRINT_LABELS, "使いかけのリールに貼るラベルを印刷する\nラベル印刷"},
    {ID_FILE_ADD_PHOTOS, "リールの写真ごとに記録を追加し、写真で測って数える\n写真から追加"},
    {ID_VIEW_SAVE_PART_SETTINGS,
     "この記録のリール径、チップ厚さ、チップピッチ、残割合を部品番号ごとに保存する\n部品設定に保存"},
    {IDS_COLUMN_REVIEW, "要確認"},
    {IDS_REVIEW_NO_OUTLINES, "輪郭が見つかりません"},
    {IDS_REVIEW_TWO_COUNTS, "2 通りの個数"},
    {IDS_REVIEW_NO_LABEL, "ラベルを読めません"},
    {IDS_REVIEW_UNKNOWN_PART, "部品設定なし（現在の記録の設定）"},
    {IDS_REVIEW_FLANGE_NOT_STANDARD, "標準外のフランジ"},
    {IDS_REVIEW_NOT_READ, "写真を読めません（読み取りが異常終了しました）"},
    {IDP_PHOTOS_TOO_MANY,
     "記録は 1 つのファイルに 100 件までです。写真 %1 枚のうち、あと %2 枚分しか追加できないため、"
     "どの写真も追加しませんでした。"},
    {IDS_PHOTOS_TITLE, "Korlavo - 写真から追加"},
    {IDS_PHOTOS_PROGRESS, "写真から記録を作っています（%1 / %2）\n%3"},
    {IDS_OVERVIEW_UNDO, "元に戻す(&U)"},
    {IDS_PART_SETTINGS_SAVED, "部品 %1 の設定を保存しました"},
    {IDP_PART_NUMBER_NONE,
     "この記録には部品番号がありません。名称の最後に部品番号を入れるか、ラベルを読んでから"
     "保存してください。"},
    {IDP_PART_SETTINGS_NOT_READ, "部品設定のファイル %1 を読めません。"},
    {IDP_PART_SETTINGS_BAD_LINE, "部品設定のファイル %1 の %2 行目を読めません（%3）。"},
    {IDP_PART_SETTING_NOT_HELD, "この記録の値は部品設定に保存できません（%1 の値）。"},
    {IDS_PART_PROBLEM_QUOTES, "引用符が正しくありません"},
    {IDS_PART_PROBLEM_UNKNOWN_COLUMN, "%1 は部品設定の列ではありません"},
    {IDS_PART_PROBLEM_MISSING_COLUMN, "列 %1 がありません"},
    {IDS_PART_PROBLEM_COLUMN_TWICE, "列 %1 が 2 つあります"},
    {IDS_PART_PROBLEM_CELL_COUNT, "見出しと値の数が違います"},
    {IDS_PART_PROBLEM_VALUE, "列 %1 の値が正しくありません"},
    {IDS_PART_PROBLEM_PART_TWICE, "同じ部品番号の行がすでにあります"},
    {IDS_PART_SETTINGS_NOT_STORED, "ファイルを直すまで、部品設定には保存しません。"},
    {IDS_PHOTOS_PARTS_TO_MEND, "ファイルを直してから写真を追加してください。"},
    {IDS_PART_THICKNESS_SAVED, "部品 %1 のチップ厚さを部品設定に保存しました"},
    {IDP_NO_PRINTER_SAVE_PDF, "印刷に使えるプリンターがありません。PDF ファイルに出力しますか？"},
    {IDS_PDF_SAVE_TITLE, "PDF ファイルに出力"},
    {IDS_PDF_FILES, "PDF ファイル (*.pdf)"},
    {IDS_APP_TITLE, "Korlavo"},
    {IDS_IDLE_MESSAGE, "レディ"},
    {IDS_OPEN_TITLE, "開く"},
    {IDS_SAVE_AS_TITLE, "名前を付けて保存"},
    {IDS_ALL_FILES_FILTER, "すべてのファイル (*)"},
    {IDS_UNTITLED, "無題"},
    {ID_FILE_NEW, "新規にファイルを作成\n新規ファイル"},
    {ID_FILE_OPEN, "既存のファイルを開く\n開く"},
    {ID_FILE_SAVE, "作業中のファイルを上書きして保存\n保存"},
    {ID_FILE_SAVE_AS, "作業中のファイルを新しい名前で保存\n名前をつけて保存"},
    {ID_FILE_MRU_FILE1, "指定のファイルを開く"},
    {ID_EDIT_UNDO, "直前に行った動作を元に戻す\n元に戻す"},
    {ID_EDIT_CUT, "選択範囲を切り取ってクリップボードに保存\n切り取り"},
    {ID_EDIT_COPY, "選択範囲をコピーしてクリップボードに保存\nコピー"},
    {ID_EDIT_PASTE, "クリップボードの内容を貼り付け\n貼り付け"},
    {ID_APP_ABOUT, "プログラム情報、バージョン、著作権を表示します。\nバージョン情報"},
    {ID_APP_EXIT, "アプリケーションを終了し、ファイルの保存を指示\\終了"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_HELP_CONTENTS, "測る寸法と使い方の説明を表示\n使い方"},
    {ID_VIEW_OVERVIEW, "すべての記録を一覧で表示\n一覧"},
    {ID_VIEW_MEASURE_PHOTO, "記録の写真の上でハブと巻いたテープの直径を測る\n写真で測る"},
    {ID_VIEW_CALIBRATE, "満杯リールのラベルの個数からチップ厚さを求める\n満杯リールで較正"},
    {ID_VIEW_READ_LABEL, "記録の写真に写ったラベルのコードを読む\nラベルを読む"},
    {ID_VIEW_TOOLBAR, "ツール バーの 表示/非表示\nツール バーの表示切り替え"},
    {ID_VIEW_STATUS_BAR, "ステータス バーの 表示/非表示\nステータス バーの表示切り替え"},
    {IDP_FAILED_TO_OPEN_DOC, "ドキュメントを開くことに失敗しました。"},
    {IDP_FAILED_TO_SAVE_DOC, "ドキュメントの保存に失敗しました。"},
    {IDP_ASK_TO_SAVE, "%1 への変更を保存しますか?"},
    {IDP_FAILED_TO_CREATE_DOC, "空のドキュメントの作成に失敗しました。"},
    {IDP_UNREG_DONE,
     "システム レジストリ エントリは削除されています。また、INI ファイルがある場合は、"
     "INI ファイルも削除されました。"},
    {IDP_FAILED_INVALID_FORMAT, "予期しないファイル形式です。"},
    {IDP_FILE_GENERIC, "%1 へのアクセス中に不明なエラーが発生しました。"},
    {IDP_FILE_NOT_FOUND, "%1 が見つかりませんでした。"},
    {IDP_FILE_BAD_PATH, "%1 に正しくないパスが含まれています。"},
    {IDP_FILE_TOO_MANY_OPEN, "開いているファイルが多すぎるため、%1 を開けませんでした。"},
    {IDP_FILE_ACCESS_DENIED, "%1 へのアクセスは拒否されました。"},
    {IDP_FILE_INVALID_FILE, "正しくないファイル ハンドルが %1 に関連付けられていました。"},
    {IDP_FILE_REMOVE_CURRENT, "現在のディレクトリ %1 は削除できませんでした。"},
    {IDP_FILE_DIR_FULL, "%1 を作成できませんでした。そのディレクトリはいっぱいです。"},
    {IDP_FILE_BAD_SEEK, "%1 のシークに失敗しました。"},
    {IDP_FILE_HARD_IO, "%1 へのアクセス中にハードウェア I/O エラーが報告されました。"},
    {IDP_FILE_SHARING, "%1 へのアクセス中に共有違反が発生しました。"},
    {IDP_FILE_LOCKING, "%1 へのアクセス中にロック違反が発生しました。"},
    {IDP_FILE_DISK_FULL, "%1 へのアクセス中にディスクがいっぱいになりました。"},
    {IDP_FILE_EOF, "%1 の末尾以降にアクセスしようとしました。"},
};

// Null until TranslateResourceStrings sets it; while null, every lookup comes from kStrings alone.
const char *(*g_translation)(int id) = nullptr;

} // namespace

void TranslateResourceStrings(const char *(*translation)(int id))
{
    // Replaces any earlier function, and passing null goes back to the table's own texts. The
    // store is a plain assignment with no locking, in line with the header's rule that it is made
    // once at start-up.
    g_translation = translation;
}

std::string_view ResourceString(int id)
{
    // The translation is asked first, with the id as given and before the recent-file numbers are
    // folded onto ID_FILE_MRU_FILE1, so it can answer each of those numbers separately. The
    // returned pointer becomes a view running up to its terminating NUL, so its text must outlive
    // every use of the view.
    if (g_translation) {
        if (const char *translated = g_translation(id))
            return translated;
    }
    // One string serves all sixteen recent-file commands.
    if (id > ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST)
        id = ID_FILE_MRU_FILE1;
    const auto it = std::find_if(std::begin(kStrings), std::end(kStrings),
                                 [id](const auto &entry) { return entry.first == id; });
    // An id with no entry ends the linear search at std::end and yields an empty view, which
    // FormatResourceString turns into an empty string.
    return it == std::end(kStrings) ? std::string_view{} : it->second;
}

std::string ShortenedForMessage(std::string_view utf8)
{
    // Where each character starts: a byte that is not a UTF-8 continuation byte.
    std::vector<std::size_t> starts;
    // Counting only non-continuation bytes measures the argument in code points, not bytes: a path
    // of 100 three-byte characters, 300 bytes long, counts as 100.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    // The same test returns an empty argument as it is.
    if (starts.size() <= MAX_MESSAGE_ARGUMENT_CHARACTERS)
        return std::string(utf8);
    // With the limit of 260, kept is 259, head 129 and tail 130, so the result has 129 + 1 + 130 =
    // 260 characters. For a 300-character argument, the head ends before starts[129] and the tail
    // begins at starts[170], dropping characters 129 to 169. Cutting only at recorded character
    // starts never splits a multi-byte sequence.
    const std::size_t kept = MAX_MESSAGE_ARGUMENT_CHARACTERS - 1; // one for the ellipsis
    const std::size_t head = kept / 2;
    const std::size_t tail = kept - head;
    return std::string(utf8.substr(0, starts[head])) + "…" +
           std::string(utf8.substr(starts[starts.size() - tail]));
}

std::string FormatResourceString(int id, std::string_view argument)
{
    std::string text{ResourceString(id)};
    // Only the first "%1" is replaced, and the inserted text is not searched again, so an argument
    // that itself contains "%1" stays as it is. A text without "%1" comes back unchanged and the
    // argument is ignored. Markers such as "%2" are left for the caller.
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, ShortenedForMessage(argument));
    return text;
}

std::string_view DocumentTemplateString(DocumentTemplateField field)
{
    std::string_view rest = ResourceString(IDR_MAINFRAME);
    // Each pass drops one field and its line feed. For TEMPLATE_EXTENSION (4), four passes skip
    // fields 0 to 3, including the empty field 1. When no line feed is left, find returns npos and
    // npos + 1 wraps to 0, so nothing is removed and asking past the last field gives the last
    // field.
    for (int i = 0; i < field; ++i)
        rest.remove_prefix(std::min(rest.size(), rest.find('\n') + 1));
    // The field ends at the next line feed, or at the end of the text for the last field; an empty
    // template string gives an empty view.
    return rest.substr(0, rest.find('\n'));
}
