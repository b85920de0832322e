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

#include <filesystem>
#include <system_error>

namespace {

FolderDialogScript& Script()
{
    static FolderDialogScript script;
    return script;
}

constexpr UINT kRunScriptMessage = WM_APP + 0x51;

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool IsUnder(const std::string& path, const std::string& folder)
{
    if (folder == "/")
        return !path.empty() && path.front() == '/';
    return path == folder || path.rfind(folder + "/", 0) == 0;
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
    if (!caption_.empty())
        SetWindowText(caption_.c_str());
    GetDlgItemText(IDC_SELDIR_CAPACITY, capacityFormat_);
    tree_.SubclassDlgItem(IDC_SELDIR_TREE, this);
    tree_.FillDrives(this);
    tree_.SelectPath(tree_.GetSelectedPath(), TRUE);
    SetDlgItemText(IDC_SELDIR_PATH, tree_.GetSelectedPath().c_str());
    tree_.SetFocus();
    if (showCapacity_)
        ShowCapacityFor(tree_.GetSelectedPath());
    else
        GetDlgItem(IDC_SELDIR_CAPACITY)->ShowWindow(SW_HIDE);
    if (!showNewFolder_)
        GetDlgItem(IDC_SELDIR_NEW_FOLDER)->ShowWindow(SW_HIDE);

    // The script works the dialog once it shows, as a user would.
    if (Script())
        PostMessage(kRunScriptMessage);
    else if (winui::IsHeadless())
        EndDialog(IDCANCEL);
    return FALSE;
}

BOOL CQVTDirectorySelectDialog::PreTranslateMessage(MSG* pMsg)
{
    // Enter ends a label edit (the tree takes the focus back) rather than the dialog.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && tree_.GetEditControl()) {
        tree_.SetFocus();
        return TRUE;
    }
    return CQVTDialog::PreTranslateMessage(pMsg);
}

LRESULT CQVTDirectorySelectDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunScriptMessage) {
        if (Script())
            Script()(*this);
        return 0;
    }
    if (message == CQVTDriveTreeCtrl::kSelectedPathChanged) {
        SetDlgItemText(IDC_SELDIR_PATH, tree_.GetSelectedPath().c_str());
        if (showCapacity_)
            ShowCapacityFor(tree_.GetSelectedPath());
        return 0;
    }
    return CQVTDialog::WindowProc(message, wParam, lParam);
}

void CQVTDirectorySelectDialog::ShowCapacityFor(const std::string& path)
{
    std::string text = capacityFormat_;
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, GetFreeSpaceText(path));
    SetDlgItemText(IDC_SELDIR_CAPACITY, text.c_str());
}

void CQVTDirectorySelectDialog::OnPathChanged()
{
    if (showCapacity_) {
        std::string typed;
        GetDlgItemText(IDC_SELDIR_PATH, typed);
        ShowCapacityFor(typed);
    }
}

void CQVTDirectorySelectDialog::OnNewFolder()
{
    tree_.NewFolder();
}

// On one of the tree's drives, and not on another file system mounted
// inside it (a share or a stick under a listed folder).
BOOL CQVTDirectorySelectDialog::IsOnListedDrive(const std::string& path) const
{
    if (path.empty() || path.front() != '/')
        return FALSE;
    std::string volume = VolumeRootOf(path);
    while (volume.size() > 1 && volume.back() == '/')
        volume.pop_back();
    for (const std::string& root : tree_.DriveRoots())
        if (IsUnder(path, root) && root.size() >= volume.size())
            return TRUE;
    return FALSE;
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
    if (!IsOnListedDrive(typed)) {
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
