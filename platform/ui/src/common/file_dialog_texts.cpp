// The file dialog's texts in English and Japanese. The Japanese labels are
// wider, so their column is too and the controls beside them move right.
#include "FileDialogTexts.h"

#include "winui/Controls.h"
#include "winui/FileDialogTemplate.h"
#include "winui/WinUser.h"

namespace winui::detail {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kList = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

bool Japanese()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
}

// The two label sets are those the class library's dialogs show.
const res::DialogItem kOpenItems[] = {
    {"Static", "Look &in:", 1091, kChild | SS_LEFT, 0, 7, 9, 40, 8},
    {"ComboBox", "", IDC_FILEDLG_FOLDER, kList, 0, 50, 7, 159, 100},
    {"Button", "&Up", IDC_FILEDLG_UP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 212, 6, 28, 14},
    {"Button", "&Home", IDC_FILEDLG_HOME, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 243, 6, 30, 14},
    {WC_FILEVIEW, "", IDC_FILEDLG_LIST, kChild | WS_TABSTOP | WS_BORDER, 0, 7, 25, 266, 110},
    {"Static", "File &name:", 1090, kChild | SS_LEFT, 0, 7, 142, 50, 8},
    {"Edit", "", IDC_FILEDLG_NAME, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 60, 140, 150, 14},
    {"Static", "Files of &type:", 1089, kChild | SS_LEFT, 0, 7, 160, 50, 8},
    {"ComboBox", "", IDC_FILEDLG_TYPE, kList, 0, 60, 158, 150, 100},
    {"Button", "Open as &read-only", IDC_FILEDLG_READONLY, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 60, 176, 100, 10},
    {"Static", "&View:", 1093, kChild | SS_LEFT, 0, 165, 177, 24, 8},
    {"ComboBox", "", IDC_FILEDLG_VIEW, kList, 0, 190, 175, 83, 100},
    {"Button", "&Open", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 218, 140, 55, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 218, 158, 55, 14},
};

const res::DialogItem kSaveItems[] = {
    {"Static", "Save &in:", 1091, kChild | SS_LEFT, 0, 7, 9, 40, 8},
    {"ComboBox", "", IDC_FILEDLG_FOLDER, kList, 0, 50, 7, 159, 100},
    {"Button", "&Up", IDC_FILEDLG_UP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 212, 6, 28, 14},
    {"Button", "&Home", IDC_FILEDLG_HOME, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 243, 6, 30, 14},
    {WC_FILEVIEW, "", IDC_FILEDLG_LIST, kChild | WS_TABSTOP | WS_BORDER, 0, 7, 25, 266, 110},
    {"Static", "File &name:", 1090, kChild | SS_LEFT, 0, 7, 142, 50, 8},
    {"Edit", "", IDC_FILEDLG_NAME, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 60, 140, 150, 14},
    {"Static", "Save as &type:", 1089, kChild | SS_LEFT, 0, 7, 160, 50, 8},
    {"ComboBox", "", IDC_FILEDLG_TYPE, kList, 0, 60, 158, 150, 100},
    {"Static", "&View:", 1093, kChild | SS_LEFT, 0, 165, 177, 24, 8},
    {"ComboBox", "", IDC_FILEDLG_VIEW, kList, 0, 190, 175, 83, 100},
    {"Button", "&Save", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 218, 140, 55, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 218, 158, 55, 14},
};

const res::DialogItem kOpenItemsJapanese[] = {
    {"Static", "ファイルの場所(&I):", 1091, kChild | SS_LEFT, 0, 7, 9, 72, 8},
    {"ComboBox", "", IDC_FILEDLG_FOLDER, kList, 0, 82, 7, 140, 100},
    {"Button", "上へ(&U)", IDC_FILEDLG_UP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 225, 6, 36, 14},
    {"Button", "ホーム(&H)", IDC_FILEDLG_HOME, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 264, 6, 44, 14},
    {WC_FILEVIEW, "", IDC_FILEDLG_LIST, kChild | WS_TABSTOP | WS_BORDER, 0, 7, 25, 301, 110},
    {"Static", "ファイル名(&N):", 1090, kChild | SS_LEFT, 0, 7, 142, 72, 8},
    {"Edit", "", IDC_FILEDLG_NAME, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 82, 140, 160, 14},
    {"Static", "ファイルの種類(&T):", 1089, kChild | SS_LEFT, 0, 7, 160, 72, 8},
    {"ComboBox", "", IDC_FILEDLG_TYPE, kList, 0, 82, 158, 160, 100},
    {"Button", "読み取り専用で開く(&R)", IDC_FILEDLG_READONLY, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 82, 176, 110, 10},
    {"Static", "表示(&V):", 1093, kChild | SS_LEFT, 0, 196, 177, 34, 8},
    {"ComboBox", "", IDC_FILEDLG_VIEW, kList, 0, 232, 175, 76, 100},
    {"Button", "開く(&O)", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 248, 140, 60, 14},
    {"Button", "キャンセル", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 248, 158, 60, 14},
};

const res::DialogItem kSaveItemsJapanese[] = {
    {"Static", "保存する場所(&I):", 1091, kChild | SS_LEFT, 0, 7, 9, 72, 8},
    {"ComboBox", "", IDC_FILEDLG_FOLDER, kList, 0, 82, 7, 140, 100},
    {"Button", "上へ(&U)", IDC_FILEDLG_UP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 225, 6, 36, 14},
    {"Button", "ホーム(&H)", IDC_FILEDLG_HOME, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 264, 6, 44, 14},
    {WC_FILEVIEW, "", IDC_FILEDLG_LIST, kChild | WS_TABSTOP | WS_BORDER, 0, 7, 25, 301, 110},
    {"Static", "ファイル名(&N):", 1090, kChild | SS_LEFT, 0, 7, 142, 72, 8},
    {"Edit", "", IDC_FILEDLG_NAME, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 82, 140, 160, 14},
    {"Static", "ファイルの種類(&T):", 1089, kChild | SS_LEFT, 0, 7, 160, 72, 8},
    {"ComboBox", "", IDC_FILEDLG_TYPE, kList, 0, 82, 158, 160, 100},
    {"Static", "表示(&V):", 1093, kChild | SS_LEFT, 0, 196, 177, 34, 8},
    {"ComboBox", "", IDC_FILEDLG_VIEW, kList, 0, 232, 175, 76, 100},
    {"Button", "保存(&S)", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 248, 140, 60, 14},
    {"Button", "キャンセル", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 248, 158, 60, 14},
};

const ViewChoice kViews[] = {
    {"Large icons", FCIDM_SHVIEW_LARGEICON},
    {"Small icons", FCIDM_SHVIEW_SMALLICON},
    {"List", FCIDM_SHVIEW_LIST},
    {"Details", FCIDM_SHVIEW_REPORT},
};
const ViewChoice kViewsJapanese[] = {
    {"大きいアイコン", FCIDM_SHVIEW_LARGEICON},
    {"小さいアイコン", FCIDM_SHVIEW_SMALLICON},
    {"一覧", FCIDM_SHVIEW_LIST},
    {"詳細", FCIDM_SHVIEW_REPORT},
};

const FileDialogColumn kColumns[] = {{"Name", 170}, {"Size", 60}, {"Type", 80}, {"Date modified", 130}};
// "ファイル フォルダー" needs the wider type column.
const FileDialogColumn kColumnsJapanese[] = {{"名前", 170}, {"サイズ", 60}, {"種類", 120}, {"更新日時", 130}};

} // namespace

FileDialogLayout FileDialogItems(bool open)
{
    if (Japanese())
        return open ? FileDialogLayout{kOpenItemsJapanese, 315} : FileDialogLayout{kSaveItemsJapanese, 315};
    return open ? FileDialogLayout{kOpenItems, 280} : FileDialogLayout{kSaveItems, 280};
}

const char* FileDialogCaption(bool open)
{
    if (Japanese())
        return open ? "開く" : "名前を付けて保存";
    return open ? "Open" : "Save As";
}

std::span<const ViewChoice> FileDialogViews()
{
    return Japanese() ? std::span<const ViewChoice>(kViewsJapanese) : std::span<const ViewChoice>(kViews);
}

std::span<const FileDialogColumn> FileDialogColumns()
{
    return Japanese() ? std::span<const FileDialogColumn>(kColumnsJapanese) : std::span<const FileDialogColumn>(kColumns);
}

std::string FileTypeText(const std::string& name, bool folder)
{
    const bool japanese = Japanese();
    if (folder)
        return japanese ? "ファイル フォルダー" : "Folder";
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        return japanese ? "ファイル" : "File";
    return std::string(CString(name.substr(dot + 1).c_str()).MakeUpper()) + (japanese ? " ファイル" : " File");
}

std::string FileDialogMessage(FileDialogProblem problem, const std::string& path)
{
    const bool japanese = Japanese();
    switch (problem) {
    case FileDialogProblem::PathMissing:
        return path + (japanese ? "\nパスが存在しません。\nパスを確認してやり直してください。"
                                : "\nPath does not exist.\nCheck the path and try again.");
    case FileDialogProblem::FileMissing:
        return path + (japanese ? "\nファイルが見つかりません。\nファイル名を確認してやり直してください。"
                                : "\nFile not found.\nCheck the file name and try again.");
    case FileDialogProblem::CreatePrompt:
        return path + (japanese ? "\nこのファイルは存在しません。\nファイルを作成しますか?"
                                : "\nThis file does not exist.\nCreate the file?");
    case FileDialogProblem::OverwritePrompt:
        return path + (japanese ? " は既に存在します。\n上書きしますか?" : " already exists.\nDo you want to replace it?");
    case FileDialogProblem::SeveralFolders:
        break;
    }
    return japanese ? "複数のファイルは同じフォルダーから選んでください。" : "The files must be in one folder.";
}

} // namespace winui::detail
