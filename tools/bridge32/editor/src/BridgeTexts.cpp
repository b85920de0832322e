#include "bridgeui/BridgeTexts.h"

#include <cstdlib>
#include <cstring>

namespace bridge {

namespace {

struct Text {
    int id;
    const char* english;
    const char* japanese;
};

constexpr Text kTexts[] = {
    {20001, "Segoe UI", "ＭＳ ゴシック"},
    {20002, "Segoe UI", "ＭＳ Ｐゴシック"},
    {20003, "fxb file(*.fxb)|*.fxb||", "バンクファイル(*.fxb)|*.fxb||"},
    {20004, "Open fxb file", "バンクファイルを開く"},
    {20005, "Save fxb file", "バンクファイルの保存"},
    {20006, "fxp file(*.fxp)|*.fxp||", "インストゥルメントファイル(*.fxp)|*.fxp||"},
    {20007, "Open fxp file", "インストゥルメントファイルを開く"},
    {20008, "Save fxp file", "インストゥルメントファイルの保存"},
    {20009, "Failed to open file.", "ファイルオープンエラー。"},
    {20010, "Invalid version.", "バージョンが違います。"},
    {20011, "This file is made made by another VST plugin", "指定のファイルは別のVSTインストゥルメントのファイルです。"},
    {20012, "Failed to save file.", "ファイル書き込みエラー。"},
    {20013, "Return the window size", "ウィンドウサイズを戻す"},
};

} // namespace

bool JapaneseLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return std::strncmp(value, "ja", 2) == 0 && (value[2] == '\0' || value[2] == '_' || value[2] == '.');
    }
    return false;
}

std::string BridgeText(int id, bool japanese)
{
    for (const Text& text : kTexts)
        if (text.id == id)
            return japanese ? text.japanese : text.english;
    return {};
}

} // namespace bridge
