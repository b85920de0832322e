#include "shellui/FolderSelectDialog.h"

#include "shellui/CapacityText.h"
#include "shellui/OptionsMessages.h"

#include "resource_options.h"
#include "shell/DiskMargin.h"
#include "shell/FolderTree.h"
#include "shell/WorkFolderCheck.h"
#include "win32/errors.h"
#include "win32/files.h"
#include "winui/Session.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

FolderDialogScript& Script()
{
    static FolderDialogScript script;
    return script;
}

constexpr size_t kIndent = 3;
constexpr UINT kRunScriptMessage = WM_APP + 0x51;

std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The nearest folder of the path that exists, "/" at worst.
std::string ExistingFolderOf(std::string path)
{
    if (path.empty() || path.front() != '/')
        return "/";
    while (path.size() > 1 && !IsFolder(path)) {
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        path.erase(path.find_last_of('/') + 1);
    }
    return WithSlash(path);
}

} // namespace

FolderDialogScript SetFolderDialogScript(FolderDialogScript script)
{
    FolderDialogScript previous = std::move(Script());
    Script() = std::move(script);
    return previous;
}

std::string GetFreeSpaceText(const std::string& path)
{
    const std::string root = VolumeRootOf(path);
    ULARGE_INTEGER freeToCaller{}, total{}, totalFree{};
    LONGLONG bytes = 0;
    if (!root.empty() && GetDiskFreeSpaceExA(root.c_str(), &freeToCaller, &total, &totalFree))
        bytes = static_cast<LONGLONG>(freeToCaller.QuadPart);
    return FormatCapacityText(bytes, TRUE);
}

BEGIN_MESSAGE_MAP(CQVTDirectorySelectDialog, CQVTDialog)
ON_LBN_SELCHANGE(IDC_SELDIR_TREE, &CQVTDirectorySelectDialog::OnListSelChange)
ON_LBN_DBLCLK(IDC_SELDIR_TREE, &CQVTDirectorySelectDialog::OnListDoubleClick)
ON_EN_CHANGE(IDC_SELDIR_PATH, &CQVTDirectorySelectDialog::OnPathChanged)
ON_BN_CLICKED(IDC_SELDIR_NEW_FOLDER, &CQVTDirectorySelectDialog::OnNewFolder)
END_MESSAGE_MAP()

CQVTDirectorySelectDialog::CQVTDirectorySelectDialog(CWnd* pParent, BOOL showCapacity)
    : CQVTDialog(IDD_SELECT_FOLDER, pParent), showCapacity_(showCapacity)
{
}

BOOL CQVTDirectorySelectDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    GetDlgItemText(IDC_SELDIR_CAPACITY, capacityFormat_);
    OpenFolder(ExistingFolderOf(selected_));
    SetDlgItemText(IDC_SELDIR_PATH, selected_.c_str());
    GetDlgItem(IDC_SELDIR_TREE)->SetFocus();
    if (showCapacity_)
        ShowCapacityFor(selected_);
    else
        GetDlgItem(IDC_SELDIR_CAPACITY)->ShowWindow(SW_HIDE);

    // The script works the dialog once it shows, as a user would.
    if (Script())
        PostMessage(kRunScriptMessage);
    else if (winui::IsHeadless())
        EndDialog(IDCANCEL);
    return FALSE;
}

LRESULT CQVTDirectorySelectDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunScriptMessage) {
        if (Script())
            Script()(*this);
        return 0;
    }
    return CQVTDialog::WindowProc(message, wParam, lParam);
}

BOOL CQVTDirectorySelectDialog::OpenFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        return FALSE;
    std::vector<std::string> names;
    for (const auto& entry : it) {
        std::error_code typeError;
        if (entry.is_directory(typeError))
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    listed_ = WithSlash(folder);

    // The folders from the root down to the listed one, then its subfolders,
    // each indented by its depth.
    entries_.clear();
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_SELDIR_TREE));
    list->ResetContent();
    auto add = [&](const std::string& path, const std::string& name, size_t depth) {
        list->AddString((std::string(depth * kIndent, ' ') + name).c_str());
        entries_.push_back(path);
    };
    add("/", "/", 0);
    size_t depth = 0;
    for (size_t from = 1, slash; (slash = listed_.find('/', from)) != std::string::npos; from = slash + 1)
        add(listed_.substr(0, slash + 1), listed_.substr(from, slash - from), ++depth);
    const int current = list->GetCount() - 1;
    for (const std::string& name : names)
        add(listed_ + name + '/', name, depth + 1);
    list->SetCurSel(current);
    return TRUE;
}

std::string CQVTDirectorySelectDialog::ListEntryPath(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < entries_.size() ? entries_[static_cast<size_t>(index)]
                                                                       : std::string();
}

void CQVTDirectorySelectDialog::ShowCapacityFor(const std::string& path)
{
    std::string text = capacityFormat_;
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, GetFreeSpaceText(path));
    SetDlgItemText(IDC_SELDIR_CAPACITY, text.c_str());
}

void CQVTDirectorySelectDialog::OnListSelChange()
{
    const int index = static_cast<CListBox*>(GetDlgItem(IDC_SELDIR_TREE))->GetCurSel();
    if (index >= 0)
        SetDlgItemText(IDC_SELDIR_PATH, ListEntryPath(index).c_str());
}

void CQVTDirectorySelectDialog::OnListDoubleClick()
{
    const int index = static_cast<CListBox*>(GetDlgItem(IDC_SELDIR_TREE))->GetCurSel();
    if (index < 0)
        return;
    const std::string path = ListEntryPath(index);
    // A folder that vanished meanwhile leaves the list as it was.
    if (OpenFolder(path))
        SetDlgItemText(IDC_SELDIR_PATH, path.c_str());
}

void CQVTDirectorySelectDialog::OnPathChanged()
{
    if (showCapacity_) {
        std::string typed;
        GetDlgItemText(IDC_SELDIR_PATH, typed);
        ShowCapacityFor(typed);
    }
}

std::string CQVTDirectorySelectDialog::NewFolder()
{
    const std::string base = winui::LoadResourceString(IDS_NEW_FOLDER_NAME);
    std::string name;
    for (int n = 1; n <= 9998 && name.empty(); ++n) {
        const std::string candidate = n == 1 ? base : base + " (" + std::to_string(n) + ")";
        if (!Exists(listed_ + candidate))
            name = candidate;
    }
    if (name.empty()) {
        OptionsMessage(IDS_FOLDER_CREATE_FAILED, MB_OK | MB_ICONINFORMATION);
        return {};
    }
    const std::string path = listed_ + name;
    if (!CreateDirectoryA(path.c_str(), nullptr)) {
        OptionsMessageText(SystemErrorText(GetLastError()), MB_OK | MB_ICONINFORMATION);
        return {};
    }
    OpenFolder(listed_);
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_SELDIR_TREE));
    list->SetCurSel(list->FindStringExact(-1, name.c_str()));
    SetDlgItemText(IDC_SELDIR_PATH, WithSlash(path).c_str());
    return WithSlash(path);
}

void CQVTDirectorySelectDialog::OnNewFolder()
{
    NewFolder();
}

void CQVTDirectorySelectDialog::OnOK()
{
    std::string typed;
    GetDlgItemText(IDC_SELDIR_PATH, typed);
    chosen_ = typed;
    if (!checkOnOk_) {
        EndDialog(IDOK);
        return;
    }
    // Only paths of this machine's file systems: absolute ones.
    if (typed.empty() || typed.front() != '/') {
        OptionsMessage(IDS_LOCAL_DISKS_ONLY, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::string folder = typed;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (IsFolder(folder)) {
        EndDialog(IDOK);
        return;
    }
    if (OptionsMessageText(FormatStringId(IDS_CREATE_MISSING_FOLDER, typed), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    DWORD error = 0;
    if (!CreateFolderTree(folder.c_str(), nullptr, &error)) {
        OptionsMessageText(SystemErrorText(error), MB_OK | MB_ICONINFORMATION);
        return;
    }
    EndDialog(IDOK);
}
