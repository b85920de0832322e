#include "shellui/FolderSettingsPage.h"

#include "shellui/FolderSelectDialog.h"
#include "shellui/FullConvDlg.h"
#include "shellui/MainFrame.h"
#include "shellui/OptionsAppAccess.h"
#include "shellui/OptionsMessages.h"
#include "shellui/PathParts.h"
#include "shellui/StatusPanes.h"
#include "shellui/options_plugins.h"

#include "resource_options.h"
#include "shell/DiskMargin.h"
#include "shell/SettingsStore.h"
#include "shell/WorkFolder.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr char kSection[] = "Settings";
constexpr DWORD kPathBuffer = 260;

std::string WithSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

std::string VstKey(int index)
{
    return "VSTPath" + std::to_string(index);
}

std::string DefaultWorkFolder()
{
    char buffer[MAX_PATH] = {};
    GetDefaultWorkFolder(buffer);
    return buffer;
}

CListBox* FolderList(const CWnd& page)
{
    return static_cast<CListBox*>(page.GetDlgItem(IDC_VST_FOLDERS));
}

} // namespace

BEGIN_MESSAGE_MAP(CQVTWorkDirSettingDialog, CQVTPropertyPage)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_WORKDIR_DEFAULT, &CQVTWorkDirSettingDialog::OnDefault)
ON_BN_CLICKED(IDC_WORKDIR_BROWSE, &CQVTWorkDirSettingDialog::OnBrowse)
ON_BN_CLICKED(IDC_VST_ADD, &CQVTWorkDirSettingDialog::OnAddFolder)
ON_BN_CLICKED(IDC_VST_DELETE, &CQVTWorkDirSettingDialog::OnDeleteFolder)
ON_BN_CLICKED(IDC_VST_DELETE_ALL, &CQVTWorkDirSettingDialog::OnDeleteAllFolders)
ON_EN_CHANGE(IDC_WORKDIR_PATH, &CQVTWorkDirSettingDialog::OnChanged)
ON_BN_CLICKED(IDC_VST_UPDATE_ALL, &CQVTWorkDirSettingDialog::OnChanged)
END_MESSAGE_MAP()

CQVTWorkDirSettingDialog::CQVTWorkDirSettingDialog() : CQVTPropertyPage(IDD_FOLDER_SETTINGS) {}

BOOL CQVTWorkDirSettingDialog::OnInitDialog()
{
    CQVTPropertyPage::OnInitDialog();
    GetDlgItemText(IDC_WORKDIR_CAPACITY, capacityFormat_);

    char folder[kPathBuffer + 1] = {};
    OptionsGetWorkFolder(folder, kPathBuffer);
    reportModified_ = FALSE; // filling the edit is no change of the user's
    SetDlgItemText(IDC_WORKDIR_PATH, folder);
    reportModified_ = TRUE;
    ShowCapacityFor(folder);

    timer_ = SetTimer(kDefaultButtonTimer, 100);

    CListBox* list = FolderList(*this);
    list->ResetContent();
    for (int i = 0; i < kMaxVstFolders; ++i) {
        const std::string value =
            ReadStringSettingCString(kSection, VstKey(i).c_str(), "", kSettingsFileName, TRUE).substr(0, kPathBuffer - 1);
        if (!value.empty())
            list->AddString(value.c_str());
    }

    CheckDlgButton(IDC_VST_UPDATE_ALL, BST_UNCHECKED);
    listChanged_ = FALSE;
    addUsed_ = FALSE;
    GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
    GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
    return TRUE;
}

void CQVTWorkDirSettingDialog::ShowCapacityFor(const std::string& path)
{
    std::string text = capacityFormat_;
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, GetFreeSpaceText(path));
    SetDlgItemText(IDC_WORKDIR_CAPACITY, text.c_str());
}

void CQVTWorkDirSettingDialog::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kDefaultButtonTimer) {
        CQVTPropertyPage::OnTimer(nIDEvent);
        return;
    }
    std::string typed;
    GetDlgItemText(IDC_WORKDIR_PATH, typed);
    GetDlgItem(IDC_WORKDIR_DEFAULT)->EnableWindow(typed != DefaultWorkFolder());
}

void CQVTWorkDirSettingDialog::OnDestroy()
{
    if (timer_ != 0)
        KillTimer(timer_);
    timer_ = 0;
    CQVTPropertyPage::OnDestroy();
}

void CQVTWorkDirSettingDialog::OnChanged()
{
    SetModified(TRUE);
}

void CQVTWorkDirSettingDialog::OnDefault()
{
    if (OptionsMessage(IDS_WORKDIR_BACK_TO_DEFAULT, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const std::string folder = DefaultWorkFolder();
    SetDlgItemText(IDC_WORKDIR_PATH, folder.c_str());
    ShowCapacityFor(folder);
}

void CQVTWorkDirSettingDialog::OnBrowse()
{
    CQVTDirectorySelectDialog dialog(nullptr, TRUE);
    std::string current;
    GetDlgItemText(IDC_WORKDIR_PATH, current);
    dialog.SetSelectedPath(current);
    if (dialog.DoModal() != IDOK)
        return;
    const std::string chosen = dialog.GetSelectedPath();
    if (!chosen.empty() && CheckPathLimits(chosen.c_str(), TRUE))
        SetDlgItemText(IDC_WORKDIR_PATH, WithSlash(chosen).c_str());
    ShowCapacityFor(chosen);
}

VstFolderAdd CQVTWorkDirSettingDialog::AddVstFolder(const std::string& path)
{
    const PathParts parts = SplitPathParts(path.c_str());
    if (parts.name.empty() && parts.folder == "/") {
        OptionsMessage(IDS_VST_ROOT_REFUSED, MB_OK | MB_ICONINFORMATION);
        return VstFolderAdd::Refused;
    }
    if (parts.folder == "/" && (strcasecmp(parts.name.c_str(), "Program Files") == 0 ||
                                strcasecmp(parts.name.c_str(), "Program Files (x86)") == 0)) {
        OptionsMessage(IDS_VST_PROGRAM_FILES_REFUSED, MB_OK | MB_ICONINFORMATION);
        return VstFolderAdd::Refused;
    }
    // The settings hold one folder per key; a folder beyond the last key
    // would be lost at the next Apply.
    CListBox* list = FolderList(*this);
    if (list->GetCount() >= kMaxVstFolders) {
        OptionsMessage(IDS_VST_FOLDER_LIST_FULL, MB_OK | MB_ICONINFORMATION);
        return VstFolderAdd::Refused;
    }
    if (path.empty() || !CheckPathLimits(path.c_str(), TRUE))
        return VstFolderAdd::NotAdded;
    list->AddString(WithSlash(path).c_str());
    listChanged_ = TRUE;
    return VstFolderAdd::Added;
}

void CQVTWorkDirSettingDialog::OnAddFolder()
{
    CQVTDirectorySelectDialog dialog(this, FALSE);
    if (dialog.DoModal() == IDOK && AddVstFolder(dialog.GetSelectedPath()) == VstFolderAdd::Refused)
        return;
    addUsed_ = TRUE;
    SetModified(TRUE);
}

void CQVTWorkDirSettingDialog::OnDeleteFolder()
{
    CListBox* list = FolderList(*this);
    if (const int selected = list->GetCurSel(); selected >= 0)
        list->DeleteString(static_cast<UINT>(selected));
    listChanged_ = TRUE;
    SetModified(TRUE);
}

void CQVTWorkDirSettingDialog::OnDeleteAllFolders()
{
    FolderList(*this)->ResetContent();
    listChanged_ = TRUE;
    SetModified(TRUE);
}

void CQVTWorkDirSettingDialog::StoreVstFolders()
{
    CListBox* list = FolderList(*this);
    const int count = list->GetCount();
    for (int i = 0; i < count; ++i) {
        std::string entry;
        list->GetText(i, entry);
        if (!entry.empty())
            WriteStringSetting(kSection, VstKey(i).c_str(), WithSlash(entry).c_str(), kSettingsFileName, TRUE);
    }
    for (int i = count; i < kMaxVstFolders; ++i)
        WriteStringSetting(kSection, VstKey(i).c_str(), "", kSettingsFileName, TRUE);
}

void CQVTWorkDirSettingDialog::RescanPlugins()
{
    CFULLConvDlg note;
    note.CreateCentred();
    note.SetMessageText(winui::LoadResourceString(IDS_CHECKING_VST_PLUGINS));
    note.ShowWindow(SW_SHOW);
    note.UpdateWindow();
    if (IsDlgButtonChecked(IDC_VST_UPDATE_ALL) == BST_CHECKED)
        PluginHostRescanAll();
    else
        PluginHostRescan(addUsed_);
    RefreshTransportAndMixer();
    RebuildEffectsMenu();
    note.DestroyWindow();
}

BOOL CQVTWorkDirSettingDialog::ApplyPage()
{
    std::string path;
    GetDlgItemText(IDC_WORKDIR_PATH, path);
    if (!CheckPathLimits(path.c_str(), TRUE))
        return FALSE;
    path = WithSlash(path);

    BOOL result = TRUE;
    const PathParts parts = SplitPathParts(path.c_str());
    const double freeBytes = GetDiskFreeBytes((parts.drive + parts.folder).c_str(), nullptr);
    bool setFolder = freeBytes != 0;
    if (!setFolder) {
        setFolder = OptionsMessageText(FormatStringId(IDS_WORKDIR_NO_SPACE, VolumeRootOf(path)),
                                       MB_YESNO | MB_ICONINFORMATION) == IDYES;
        result = setFolder ? TRUE : FALSE;
    }
    if (setFolder) {
        char buffer[MAX_PATH] = {};
        std::strncpy(buffer, path.c_str(), MAX_PATH - 1);
        OptionsCheckWorkFolder(buffer);
    }

    StoreVstFolders();
    if (listChanged_ || IsDlgButtonChecked(IDC_VST_UPDATE_ALL) == BST_CHECKED)
        RescanPlugins();
    return result;
}
