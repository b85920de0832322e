// The file dialog that remembers its file list's view under a settings key.
#include "shellui/FileDialogs.h"

#include "shellui/HelpTopics.h"
#include "shell/SettingsStore.h"
#include "shell/SystemProbes.h"
#include "winui/ContextHelp.h"

#include <algorithm>

namespace {

constexpr UINT kShowViewMode = WM_USER + 1; // 0x401

// Small icons are never remembered.
bool IsRememberedMode(UINT command)
{
    return command == FCIDM_SHVIEW_LARGEICON || (command >= FCIDM_SHVIEW_LIST && command <= FCIDM_SHVIEW_TILE);
}

} // namespace

LRESULT CSHELLDLL_DefViewSubClass::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && IsRememberedMode(LOWORD(wParam)))
        viewMode_ = LOWORD(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNAMIC(CQVTSpecialListViewFileDialog, CQVTFileDialog)

BEGIN_MESSAGE_MAP(CQVTSpecialListViewFileDialog, CQVTFileDialog)
ON_MESSAGE(WM_HELP, &CQVTSpecialListViewFileDialog::OnHelpRequest)
ON_MESSAGE(WM_CONTEXTMENU, &CQVTSpecialListViewFileDialog::OnContextMenuHelp)
ON_MESSAGE(kShowViewMode, &CQVTSpecialListViewFileDialog::OnShowViewMode)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CQVTSpecialListViewFileDialog::CQVTSpecialListViewFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt,
                                                             LPCSTR lpszFileName, DWORD dwFlags, LPCSTR lpszFilter,
                                                             CWnd* pParentWnd)
    : CQVTFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
}

CQVTSpecialListViewFileDialog::~CQVTSpecialListViewFileDialog()
{
    if (listView_.m_hWnd)
        listView_.UnsubclassWindow();
}

void CQVTSpecialListViewFileDialog::SetViewModeKey(UINT defaultMode, LPCSTR section, LPCSTR key)
{
    defaultMode_ = defaultMode;
    section_ = section ? section : "";
    key_ = key ? key : "";
}

BOOL CQVTSpecialListViewFileDialog::OnInitDialog()
{
    xpOrLater_ = IsWindowsVersionAtLeast(9, 0, 5, 1, 0);
    if (xpOrLater_)
        listView_.SetViewMode(Remembers() ? static_cast<UINT>(ReadIntSetting(section_.c_str(), key_.c_str(),
                                                                             static_cast<int>(defaultMode_),
                                                                             kSettingsFileName, TRUE))
                                          : defaultMode_);
    CFileDialog::OnInitDialog();
    // The list exists once the dialog's window has finished its own start.
    if (xpOrLater_)
        PostMessage(kShowViewMode);
    return TRUE;
}

LRESULT CQVTSpecialListViewFileDialog::OnShowViewMode(WPARAM, LPARAM)
{
    CWnd* window = GetParent();
    CWnd* list = window ? window->GetDlgItem(IDC_FILEDLG_LIST) : nullptr;
    if (!list || (!listView_.m_hWnd && !listView_.SubclassWindow(list->m_hWnd)))
        return 0;
    listView_.SendMessage(WM_COMMAND, listView_.GetViewMode(), 0);
    return 0;
}

void CQVTSpecialListViewFileDialog::OnDestroy()
{
    if (xpOrLater_ && Remembers())
        WriteIntSetting(section_.c_str(), key_.c_str(), static_cast<int>(listView_.GetViewMode()), kSettingsFileName,
                        TRUE);
    CQVTFileDialog::OnDestroy();
}

BOOL CQVTSpecialListViewFileDialog::OpenHelp(HWND control, UINT command)
{
    return OpenHelpTopic(control, command);
}

LRESULT CQVTSpecialListViewFileDialog::OnHelpRequest(WPARAM, LPARAM lParam)
{
    const HWND control = HelpRequestControl(lParam);
    if (!control || std::find(helpIds_.begin(), helpIds_.end(), ::GetDlgCtrlID(control)) == helpIds_.end())
        return TRUE;
    return OpenHelp(control, kHelpCommandWmHelp);
}

LRESULT CQVTSpecialListViewFileDialog::OnContextMenuHelp(WPARAM wParam, LPARAM)
{
    OpenHelp(reinterpret_cast<HWND>(wParam), kHelpCommandContextMenu);
    return 0;
}
