#include "MessageTable.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vxcdr {

namespace {

struct MessageEntry {
    int id;
    const char* english;
    const char* japanese;
};

const MessageEntry kMessages[] = {
    {20217, "Cue-Sheet Error : %s",
     "Cue-Sheetエラー : %s"},
    {20218, "Can not detect the command for writting. This drive is not supported.",
     "対応している書き込みコマンドを検出できません。このドライブには対応していません。"},
    {20219, "Failed to open or close the CD tray.",
     "トレイの開閉に失敗しました。"},
    {20220, "No disk in the drive.",
     "ドライブにディスクが入っていません。"},
    {20221, "No blunk disk is inserted.",
     "ブランクディスクが挿入されていません。"},
    {20222, "Error, TRACK: %s",
     "TRACK文 : %s の位置が適切ではありません。"},
    {20223, "This is not supported track type : %s ",
     "サポート外のトラックタイプ：%s です。"},
    {20224, "INDEX Error: %s",
     "INDEX文 : %s の位置が適切ではありません。"},
    {20225, "Unsupported INDEX No：%s",
     "サポート外のINDEX番号：%s です。"},
    {20226, "No file name specifed :%s",
     "ファイル名が指定されていません：%s"},
    {20227, "file name error : %s",
     "規定外のファイル名が指定されています：%s"},
    {20228, "Unsupported file :%s",
     "BINARY以外はサポート外です：%s"},
    {20229, "No image file exist : %s",
     "イメージファイルが存在しません:%s"},
    {20230, "Command error : %s",
     "この命令は解析不能です：%s"},
    {20231, "INDEX 01 is not exist in TRACK %02d.",
     "トラック %02d のINDEX 01がありません。"},
    {20233, "Error!. It was canceled the process. ",
     "エラー発生により処理を中止しました。"},
    {20238, "CD burning is completed.",
     "ＣＤ書き込みが完了しました。"},
    {20239, "Starting CD burn..",
     "ＣＤ書き込みを開始しました。"},
    {20240, "Use buffer underrun protection",
     "バッファ・アンダーラン防止機能を使用します。"},
    {20241, "Write in simulation mode.",
     "シミュレーションモードで書き込みます。"},
    {20244, "Selected drive is not CD-R drive.",
     "選択されているドライブはＣＤ－Ｒドライブではありません。"},
    {20246, "Cannont founf a blunk media.",
     "ブランクメディアがセットされませんでした。"},
    {20247, "Can not detect the command.",
     "対応したコマンドを検出できませんでした。"},
    {20248, "Drive error：%s",
     "ドライブエラー：%s"},
    {20249, "Buffer size :%dKB",
     "ドライブのバッファサイズ:%dKB"},
    {20250, " Laser power measurement in",
     "レーザー出力計測中..."},
    {20251, "An error has occurred during  laser power measurement in",
     "レーザー出力計測中にエラーが発生しました。"},
    {20252, "CD writing end in..",
     "ＣＤ書き込み終了中..."},
    {20253, "Tray in the exhaust...",
     "トレイ排出中..."},
    {20254, "While writing the session initiation region...",
     "セッション開始領域を書き込み中"},
    {20255, "An error has occurred. Unsupported drive.",
     "書き込み中にエラーが発生しました。このドライブには対応していません。"},
    {20256, "An error has occurred while Pre-gap in writing.",
     "プリギャップ書き込み中にエラー発生しました。"},
    {20257, "While writing the track data...",
     "トラックデータを書き込み中..."},
    {20259, "An error has occurred in in writing.",
     "書き込み中にエラーが発生しました。"},
    {20260, "While writing the end of the session area.",
     "セッション終了領域を書き込み中"},
    {20261, "An error has occurred while writing the end of the session area.",
     "書き込み中にエラー発生が発生しました。"},
    {20262, "CD writting",
     "ＣＤ書き込み"},
    {20263, "Cue-Sheet to create in..",
     "Cue-Sheetの作成中..."},
    {20264, "An error has occurred while cue-Sheet to create in.",
     "Cue-Sheet作成中にエラーが発生しました。"},
    {20265, "During the compilation of Cue-Sheet...",
     "Cue-Sheetのコンパイル中..."},
    {20267, "Writting Track %02d AUDIO...",
     "トラック%02d AUDIOを書き込み中..."},
    {20272, "コマンドを検知しました：RAW+96",
     "コマンドを検知しました：RAW+96"},
    {20273, "コマンドを検知しました：RAW+16",
     "コマンドを検知しました：RAW+16"},
    {20274, "コマンドを検知しました：SAO",
     "コマンドを検知しました：SAO"},
    {20276, "CD-Text cannot be written in the RAW+16 write mode: the disc is written without CD-Text.",
     "RAW+16の書き込みモードではCD-Textを書き込めません。CD-Textなしで書き込みます。"},
    {20314, "CD ripping is completed.",
     "ＣＤリッピングを完了しました。"},
    {20315, "Failed to open image file %s",
     "%s (イメージ）を開く事ができませんでした。"},
    {20318, "Redaing track %d...%s",
     "トラック%dを読み込み中...%s"},
    {20319, "Redaing track %d... : ",
     "トラック%dを読み込み中... : "},
    {20320, "Save file name：%s",
     "保存ファイル名：%s"},
    {20323, " Restoration of unreadable gap.",
     "読み取り不可能なギャップの復旧"},
    {20324, "Ignore read errors",
     "読み取りエラーの無視"},
    {20325, "Failed to read.",
     "ＣＤの読み込みに失敗しました。"},
    {20326, "During the detection of audio read command...",
     "オーディオ読み取りコマンドの検出中..."},
    {20327, "Command detection %s",
     "コマンド検出%s"},
    {20328, "Failed to detect. Can not read audio track.",
     "検出に失敗しました。オーディオトラックを読めません。"},
    {20329, " Reading of the burst error.",
     "バーストエラーの読み込み（ＡＩ発動）"},
    {20330, "Error Ongoing...",
     "エラー継続中..."},
    {20331, "Found the end of the error.",
     "エラーの終端を発見しました。"},
    {20332, "Inserting the dummy data...",
     "ダミーデータを挿入中..."},
    {20334, "Track %d could not be read at %02d:%02d.%02d into the track (sector %ld). The part read was kept as %s",
     "トラック %d の %02d:%02d.%02d の位置 (セクタ %ld) を読み込めませんでした。読み込めた部分は %s に保存しました。"},
    {20335, "Track %d could not be read at %02d:%02d.%02d into the track (sector %ld). No file was kept for it.",
     "トラック %d の %02d:%02d.%02d の位置 (セクタ %ld) を読み込めませんでした。このトラックのファイルは残していません。"},
    {20351, "CD ripping",
     "ＣＤ読み込み"},
    {20352, "CD burning",
     "ＣＤ書き込み"},
};

const char* slots[kLastMessageId - kFirstMessageId + 1];

bool LocaleIsJapanese() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            return std::strncmp(value, "ja", 2) == 0;
    }
    return false;
}

struct TableLoader {
    TableLoader() { LoadMessageTable(); }
} loadAtStart;

} // namespace

void LoadMessageTable() { LoadMessageTable(LocaleIsJapanese()); }

void LoadMessageTable(bool japanese) {
    for (auto& slot : slots)
        slot = nullptr;
    for (const auto& entry : kMessages)
        slots[entry.id - kFirstMessageId] = japanese ? entry.japanese : entry.english;
}

const char* MessageText(int id) {
    if (id < kFirstMessageId || id > kLastMessageId || slots[id - kFirstMessageId] == nullptr)
        return "";
    return slots[id - kFirstMessageId];
}

std::string FormatMessage(int id, ...) {
    char text[kTextSize];
    va_list arguments;
    va_start(arguments, id);
    std::vsnprintf(text, sizeof text, MessageText(id), arguments);
    va_end(arguments);
    return text;
}

} // namespace vxcdr
