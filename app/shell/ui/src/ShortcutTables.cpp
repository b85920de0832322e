#include "shellui/ShortcutTables.h"

#include <cstring>
#include <iterator>

namespace {

#define ROWS(table) table, static_cast<int>(std::size(table))

// ---- English --------------------------------------------------------------

const ShortcutCommand kFileEn[] = {
    {32771, "Ceate New"}, {32772, "Open"}, {32773, "Save"}, {32774, "Save As"}, {32775, "Save Selection Range"},
    {32777, "Devide & Save"}, {32776, "Close"}, {32781, "Import MIDI File"}, {57665, "Exit"},
};
const ShortcutCommand kViewEn[] = {
    {32873, "Vertical:Percent"},
    {32869, "Vertical:Decibel"},
    {32874, "Horizontal:Time"},
    {32871, "Horizontal:Sample"},
    {32870, "Horizontal:Beat"},
    {32875, "Beat Settings"},
    {32872, "Display All"},
    {32881, "Display Position Infomation"},
    {32886, "Zoom in"},
    {32887, "Zoom out"},
    {32896, "Overview Window:Zoom in"},
    {32897, "Overview Window:Zoom out"},
    {32899, "Overview Window:Volume"},
    {32900, "Overview Window:Pan"},
    {32888, "Zoom in Selectction"},
    {32889, "Zoom out Selection"},
    {32890, "Cancel Zoom"},
    {32891, "Cursor Mode:Edit"},
    {32892, "Cursor Mode:Zoom"},
    {32894, "Cursor Mode:Hand"},
    {32895, "Cursor Mode:Pen"},
    {32898, "Cursor Mode:Inputs Automation"},
    {32901, "Main Tool"},
    {32902, "Edit Tool"},
    {32903, "Playback Tool"},
    {32904, "Process Tool"},
    {32905, "Marker Tool"},
    {33099, "Mixer"},
    {33104, "Media Browser"},
};
const ShortcutCommand kCommonPlaybackEn[] = {{33094, "Timer Rec"}};
const ShortcutCommand kToolsEn[] = {
    {32786, "Play List"}, {32787, "Import form CD"}, {32852, "Batch Process"}, {32911, "Spectrum Analyzer"},
    {32906, "Play Panel"},
};
const ShortcutCommand kSettingsEn[] = {
    {33001, "Audio Device Settings"}, {33002, "Audio Device Info"}, {33003, "Color Settings"},
    {33095, "Shortcut Settings"},     {33006, "Options"},           {33007, "VST Plugins"},
};
const ShortcutCommand kWindowEn[] = {
    {57650, "Cascade"}, {57651, "Tile Vertically"}, {57652, "Tile Horizontally"}, {33021, "Close All"},
};
const ShortcutCommand kHelpEn[] = {
    {33041, "Performance Monitor"}, {33042, "Memory Information"}, {57666, "Help"}, {57664, "About Quor len!"},
};
const ShortcutCommand kEditEn[] = {
    {32801, "Undo"},
    {32802, "Redo"},
    {32803, "Undo History"},
    {32811, "Cut"},
    {32812, "Trim"},
    {32813, "Copy"},
    {32814, "Paste"},
    {32815, "Merge"},
    {32816, "Erase"},
    {33129, "Cut/Paste With Cross Fade"},
    {33130, "Cut/Paste With Cross Fade:Cut"},
    {33131, "Cut/Paste With Cross Fade:Paste"},
    {32817, "Insert Audio File"},
    {32821, "Select All"},
    {32822, "Select Range"},
    {32823, "Unselect"},
    {32882, "Control:Select All"},
    {32883, "Control:Select Range"},
    {32884, "Control:Unselect"},
    {32831, "Zero Crossing:Adjust Inward"},
    {32832, "Zero Crossing:Adjust Outward"},
    {32846, "Add New Marker"},
    {32850, "Add new marker at both ends of the selection"},
    {33091, "Add Division Marker"},
    {33100, "Add Extcact marker at both ends of the selection"},
    {32848, "Add Marker Based on Silence"},
    {33125, "Inputs Marker at Attack"},
    {32849, "Divide at Marker"},
    {32842, "Go to Top Marker"},
    {32843, "Go to Previous Marker"},
    {32844, "Go to Next Marker"},
    {32845, "Go to End Marker"},
    {32847, "Marker List"},
    {32851, "Edit Tag Information"},
    {33119, "ACID Property"},
};
const ShortcutCommand kEditorPlaybackEn[] = {
    {32931, "Go to Beginning"},
    {32932, "Rewind"},
    {32936, "Fast-Forward"},
    {32939, "Go to End"},
    {32933, "Play"},
    {32934, "Stop"},
    {33121, "Stop & Return the cursor"},
    {32935, "Record"},
    {32940, "Pause"},
    {32943, "Auto Stop Recording Settings"},
    {32941, "Scrub Playback"},
    {32942, "Scrub Playback Settings"},
    {33120, "Playback from selection start"},
};
const ShortcutCommand kProcessEn[] = {
    {32961, "Gain"},
    {32962, "Normalize"},
    {32963, "Fade in"},
    {32964, "Fade out"},
    {32965, "Reverse"},
    {32966, "Silence"},
    {32970, "Freeze"},
    {33093, "Kavlen Restoration"},
    {32969, "Remove DC Offset"},
    {33096, "Reverse Phase"},
    {33097, "Exchange L/R"},
    {32967, "Change Audio Format"},
};

const ShortcutGroup kGroupsEn[kShortcutNodeCount] = {
    {-1, "Common Menu", nullptr, 0},
    {-1, "Wave Editor", nullptr, 0},
    {0, "File", ROWS(kFileEn)},
    {0, "View", ROWS(kViewEn)},
    {0, "Playback", ROWS(kCommonPlaybackEn)},
    {0, "Tools", ROWS(kToolsEn)},
    {0, "Settings", ROWS(kSettingsEn)},
    {0, "Window", ROWS(kWindowEn)},
    {0, "Help", ROWS(kHelpEn)},
    {1, "Edit", ROWS(kEditEn)},
    {1, "Playback", ROWS(kEditorPlaybackEn)},
    {1, "Process", ROWS(kProcessEn)},
};

// ---- Japanese: the same ids in the same order ------------------------------

const ShortcutCommand kFileJa[] = {
    {32771, "新規作成"}, {32772, "開く"}, {32773, "上書き保存"}, {32774, "名前を付けて保存"},
    {32775, "選択範囲を保存"}, {32777, "分割して保存"}, {32776, "閉じる"}, {32781, "MIDIファイルの読み込み"},
    {57665, "終了"},
};
const ShortcutCommand kViewJa[] = {
    {32873, "縦軸:パーセント"},
    {32869, "縦軸:デシベル"},
    {32874, "横軸:時間"},
    {32871, "横軸:サンプル"},
    {32870, "横軸:拍"},
    {32875, "拍の設定"},
    {32872, "全体を表示"},
    {32881, "位置情報の表示"},
    {32886, "拡大"},
    {32887, "縮小"},
    {32896, "全体表示ウィンドウ:拡大"},
    {32897, "全体表示ウィンドウ:縮小"},
    {32899, "全体表示ウィンドウ:音量"},
    {32900, "全体表示ウィンドウ:パン"},
    {32888, "選択範囲を拡大"},
    {32889, "選択範囲を縮小"},
    {32890, "ズームの解除"},
    {32891, "カーソルモード:編集"},
    {32892, "カーソルモード:ズーム"},
    {32894, "カーソルモード:ハンド"},
    {32895, "カーソルモード:ペン"},
    {32898, "カーソルモード:オートメーション入力"},
    {32901, "メインツール"},
    {32902, "編集ツール"},
    {32903, "演奏ツール"},
    {32904, "加工ツール"},
    {32905, "マーカーツール"},
    {33099, "ミキサー"},
    {33104, "メディアブラウザ"},
};
const ShortcutCommand kCommonPlaybackJa[] = {{33094, "タイマー録音"}};
const ShortcutCommand kToolsJa[] = {
    {32786, "プレイリスト"}, {32787, "CDから読み込み"}, {32852, "バッチ処理"}, {32911, "スペクトラムアナライザ"},
    {32906, "演奏パネル"},
};
const ShortcutCommand kSettingsJa[] = {
    {33001, "オーディオデバイスの設定"}, {33002, "オーディオデバイスの情報"}, {33003, "色の設定"},
    {33095, "ショートカットの設定"},     {33006, "オプション"},               {33007, "VSTプラグイン"},
};
const ShortcutCommand kWindowJa[] = {
    {57650, "重ねて表示"}, {57651, "上下に並べて表示"}, {57652, "左右に並べて表示"}, {33021, "すべて閉じる"},
};
const ShortcutCommand kHelpJa[] = {
    {33041, "パフォーマンスモニタ"}, {33042, "メモリ情報"}, {57666, "ヘルプ"},
    {57669, "状況依存ヘルプ"},       {57664, "バージョン情報"},
};
const ShortcutCommand kEditJa[] = {
    {32801, "元に戻す"},
    {32802, "やり直し"},
    {32803, "元に戻す履歴"},
    {32811, "切り取り"},
    {32812, "トリム"},
    {32813, "コピー"},
    {32814, "貼り付け"},
    {32815, "ミックス貼り付け"},
    {32816, "削除"},
    {33129, "クロスフェード付き切り取り/貼り付け"},
    {33130, "クロスフェード付き切り取り/貼り付け:切り取り"},
    {33131, "クロスフェード付き切り取り/貼り付け:貼り付け"},
    {32817, "オーディオファイルの挿入"},
    {32821, "すべて選択"},
    {32822, "範囲を選択"},
    {32823, "選択の解除"},
    {32882, "コントロール:すべて選択"},
    {32883, "コントロール:範囲を選択"},
    {32884, "コントロール:選択の解除"},
    {32831, "ゼロクロス:内側に合わせる"},
    {32832, "ゼロクロス:外側に合わせる"},
    {32846, "新しいマーカーの追加"},
    {32850, "選択範囲の両端にマーカーを追加"},
    {33091, "分割マーカーの追加"},
    {33100, "選択範囲の両端に範囲マーカーを追加"},
    {32848, "無音に基づくマーカーの追加"},
    {33125, "アタックにマーカーを入力"},
    {32849, "マーカーで分割"},
    {32842, "先頭のマーカーへ移動"},
    {32843, "前のマーカーへ移動"},
    {32844, "次のマーカーへ移動"},
    {32845, "最後のマーカーへ移動"},
    {32847, "マーカーリスト"},
    {32851, "タグ情報の編集"},
    {33119, "ACIDプロパティ"},
};
const ShortcutCommand kEditorPlaybackJa[] = {
    {32931, "先頭へ移動"},
    {32932, "巻き戻し"},
    {32936, "早送り"},
    {32939, "最後へ移動"},
    {32933, "再生"},
    {32934, "停止"},
    {33121, "停止してカーソルを戻す"},
    {32935, "録音"},
    {32940, "一時停止"},
    {32943, "録音の自動停止の設定"},
    {32941, "スクラブ再生"},
    {32942, "スクラブ再生の設定"},
    {33120, "選択範囲の先頭から再生"},
};
const ShortcutCommand kProcessJa[] = {
    {32961, "ゲイン"},
    {32962, "ノーマライズ"},
    {32963, "フェードイン"},
    {32964, "フェードアウト"},
    {32965, "リバース"},
    {32966, "無音"},
    {32970, "フリーズ"},
    {33093, "Kavlen リストレーション"},
    {32969, "DCオフセットの除去"},
    {33096, "位相の反転"},
    {33097, "左右の入れ替え"},
    {32967, "オーディオフォーマットの変更"},
};

const ShortcutGroup kGroupsJa[kShortcutNodeCount] = {
    {-1, "共通メニュー", nullptr, 0},
    {-1, "ウェーブエディタ", nullptr, 0},
    {0, "ファイル", ROWS(kFileJa)},
    {0, "表示", ROWS(kViewJa)},
    {0, "演奏", ROWS(kCommonPlaybackJa)},
    {0, "ツール", ROWS(kToolsJa)},
    {0, "設定", ROWS(kSettingsJa)},
    {0, "ウィンドウ", ROWS(kWindowJa)},
    {0, "ヘルプ", ROWS(kHelpJa)},
    {1, "編集", ROWS(kEditJa)},
    {1, "演奏", ROWS(kEditorPlaybackJa)},
    {1, "加工", ROWS(kProcessJa)},
};

#undef ROWS

// ---- Key names ------------------------------------------------------------

struct KeyName {
    unsigned key;
    const char* name;
};

const KeyName kNamedKeys[] = {
    {0x01, "L-mouse"},    {0x02, "R-mouse"},     {0x03, "Break"},     {0x04, "M-mouse"},    {0x08, "BackSpace"},
    {0x09, "Tab"},        {0x0C, "Clear"},       {0x0D, "Enter"},     {0x10, "Shift"},      {0x11, "Ctrl"},
    {0x12, "Alt"},        {0x13, "Pause"},       {0x14, "Caps Lock"}, {0x1B, "Esc"},        {0x20, "Space"},
    {0x21, "PageUp"},     {0x22, "PageDown"},    {0x23, "End"},       {0x24, "Home"},       {0x25, "LeftArrow"},
    {0x26, "UpArrow"},    {0x27, "RightArrow"},  {0x28, "DownArrow"}, {0x29, "Select"},     {0x2B, "Execute"},
    {0x2C, "PrintScreen"}, {0x2D, "Insert"},     {0x2E, "Delete"},    {0x2F, "Help"},       {0x6A, "Num *"},
    {0x6B, "Num +"},      {0x6C, "Num S"},       {0x6D, "Num -"},     {0x6E, "Num ."},      {0x6F, "Num /"},
    {0x90, "NumLock"},    {0x91, "ScrollLock"},  {0xBA, ":"},         {0xBB, ";"},          {0xBC, ","},
    {0xBD, "-"},          {0xBE, "."},           {0xBF, "/"},         {0xC0, "@"},          {0xDB, "["},
    {0xDC, "\\"},         {0xDD, "]"},           {0xDE, "^"},         {0xE2, "BackSlash"},
};
const char* const kJapaneseArrows[] = {"←", "↑", "→", "↓"};

// Names made from the code: digits and letters in quotes, the number pad's
// digits and the function keys. Built once; no caller writes them.
struct GeneratedNames {
    std::array<std::string, 256> names;
    GeneratedNames()
    {
        for (unsigned k = 0x30; k <= 0x39; ++k)
            names[k] = std::string("'") + static_cast<char>(k) + "'";
        for (unsigned k = 0x41; k <= 0x5A; ++k)
            names[k] = std::string("'") + static_cast<char>(k) + "'";
        for (unsigned k = 0x60; k <= 0x69; ++k)
            names[k] = "Num " + std::to_string(k - 0x60);
        for (unsigned k = 0x70; k <= 0x87; ++k)
            names[k] = "F" + std::to_string(k - 0x6F);
    }
};

bool japaneseSet = false;

} // namespace

void ShortcutValueSet::Reset()
{
    for (int node = 0; node < kShortcutNodeCount; ++node)
        values[node].assign(static_cast<std::size_t>(ShortcutGroupOfNode(node).count), 0);
}

void SelectShortcutLanguage(bool japanese)
{
    japaneseSet = japanese;
}

bool ShortcutLanguageIsJapanese()
{
    return japaneseSet;
}

const char* ShortcutKindName(int kind)
{
    return ShortcutGroupOfNode(kind).name;
}

const ShortcutGroup& ShortcutGroupOfNode(int node)
{
    return (japaneseSet ? kGroupsJa : kGroupsEn)[node];
}

int FindShortcutCommand(int node, unsigned commandId)
{
    const ShortcutGroup& group = ShortcutGroupOfNode(node);
    for (int i = 0; i < group.count; ++i) {
        if (group.commands[i].id == commandId)
            return i;
    }
    return -1;
}

const char* ShortcutKeyName(unsigned virtualKey)
{
    if (japaneseSet && virtualKey >= 0x25 && virtualKey <= 0x28)
        return kJapaneseArrows[virtualKey - 0x25];
    for (const KeyName& row : kNamedKeys) {
        if (row.key == virtualKey)
            return row.name;
    }
    static const GeneratedNames generated;
    if (virtualKey < generated.names.size() && !generated.names[virtualKey].empty())
        return generated.names[virtualKey].c_str();
    return nullptr;
}

int GetShortcutKindOfClassTag(const char* classTag)
{
    return classTag && std::strcmp(classTag, kWaveEditorClassTag) == 0 ? 1 : -1;
}
