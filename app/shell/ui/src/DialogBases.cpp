// The dialog, sheet and page bases of the program.
#include "shellui/DialogBases.h"
#include "shellui/DialogColours.h"
#include "shellui/HelpTopics.h"
#include "winui/ContextHelp.h"

#include "resource_shell_dialogs.h"

#include <cstring>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

std::string sheetFace;
constexpr WORD kSheetPoints = 9;

// OK, Cancel and the controls given a context-help id have help.
bool HasHelp(HWND control)
{
    const int id = ::GetDlgCtrlID(control);
    return id == IDOK || id == IDCANCEL || ::GetWindowContextHelpId(control) != 0;
}

bool IsTreeControl(CWnd* pWnd)
{
    char name[32] = {};
    return pWnd && GetClassName(pWnd->m_hWnd, name, sizeof name) > 0 && std::strcmp(name, "SysTreeView32") == 0;
}

// The sheet's template before its window is made: the UI face.
int SheetCallback(HWND, UINT message, LPARAM lParam)
{
    if (message == PSCB_PRECREATE)
        if (auto* tpl = reinterpret_cast<winui::res::Dialog*>(lParam)) {
            tpl->face = sheetFace.c_str();
            tpl->pointSize = kSheetPoints;
            tpl->style |= DS_SETFONT;
        }
    return 0;
}

} // namespace

// ---- CQVTDialog ----

IMPLEMENT_DYNAMIC(CQVTDialog, CDialog)

BEGIN_MESSAGE_MAP(CQVTDialog, CDialog)
ON_WM_CTLCOLOR()
ON_MESSAGE(WM_HELP, &CQVTDialog::OnHelpRequest)
ON_MESSAGE(WM_CONTEXTMENU, &CQVTDialog::OnContextMenuHelp)
END_MESSAGE_MAP()

CQVTDialog::CQVTDialog() : grey_(kDialogGrey), white_(kWhite) {}

CQVTDialog::CQVTDialog(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), grey_(kDialogGrey), white_(kWhite)
{
}

HBRUSH CQVTDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const HBRUSH standard = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (UseWindowsDialogColor)
        return standard;
    const HBRUSH own = ProgramControlColour(pDC, nCtlColor, white_, grey_, true);
    // A tree control keeps its own background.
    if ((nCtlColor == CTLCOLOR_EDIT || nCtlColor == CTLCOLOR_MSGBOX) && IsTreeControl(pWnd))
        return standard;
    return own ? own : standard;
}

BOOL CQVTDialog::OpenHelp(HWND control, UINT command)
{
    return OpenHelpTopic(control, command);
}

LRESULT CQVTDialog::OnHelpRequest(WPARAM, LPARAM lParam)
{
    const HWND control = HelpRequestControl(lParam);
    if (!control || !HasHelp(control))
        return TRUE;
    return OpenHelp(control, kHelpCommandWmHelp);
}

LRESULT CQVTDialog::OnContextMenuHelp(WPARAM wParam, LPARAM)
{
    const auto clicked = reinterpret_cast<HWND>(wParam);
    if (clicked && HasHelp(clicked))
        OpenHelp(clicked, kHelpCommandContextMenu);
    return 0;
}

// ---- CQVTPropertyPage ----

IMPLEMENT_DYNAMIC(CQVTPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVTPropertyPage, CPropertyPage)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CQVTPropertyPage::CQVTPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption), grey_(kDialogGrey), white_(kWhite)
{
}

void CQVTPropertyPage::SetModified(BOOL bChanged)
{
    if (!reportModified_)
        return;
    modified_ = bChanged;
    if (m_hWnd)
        CPropertyPage::SetModified(bChanged);
}

BOOL CQVTPropertyPage::OnApply()
{
    return ApplyPage();
}

BOOL CQVTPropertyPage::ApplyPage()
{
    OnOK();
    return TRUE;
}

HBRUSH CQVTPropertyPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const HBRUSH standard = CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    if (UseWindowsDialogColor)
        return standard;
    const HBRUSH own = ProgramControlColour(pDC, nCtlColor, white_, grey_, false);
    return own ? own : standard;
}

// ---- CQVTPropertySheet ----

IMPLEMENT_DYNAMIC(CQVTPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CQVTPropertySheet, CPropertySheet)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CQVTPropertySheet::CQVTPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage), grey_(kDialogGrey)
{
    sheetFace = winui::LoadResourceString(IDS_UI_FACE);
}

const std::string& CQVTPropertySheet::SheetFontFace()
{
    return sheetFace;
}

WORD CQVTPropertySheet::SheetFontSize()
{
    return kSheetPoints;
}

void CQVTPropertySheet::InstallSheetFont()
{
    if (kSheetPoints != 0 && !sheetFace.empty()) {
        m_psh.dwFlags |= PSH_USECALLBACK;
        m_psh.pfnCallback = &SheetCallback;
    }
}

INT_PTR CQVTPropertySheet::DoModal()
{
    InstallSheetFont();
    return CPropertySheet::DoModal();
}

BOOL CQVTPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    InstallSheetFont();
    return CPropertySheet::Create(pParentWnd, dwStyle, dwExStyle);
}

void CQVTPropertySheet::BuildPropPageArray()
{
    CPropertySheet::BuildPropPageArray();
    if (kSheetPoints == 0 || sheetFace.empty())
        return;
    // Whatever font the pages' resources name, they show the UI face.
    for (UINT i = 0; i < m_psh.nPages; ++i)
        if (winui::res::Dialog* tpl = m_psh.ppsp[i].pResource) {
            tpl->face = sheetFace.c_str();
            tpl->pointSize = kSheetPoints;
            tpl->style |= DS_SETFONT;
        }
}

HBRUSH CQVTPropertySheet::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const HBRUSH standard = CPropertySheet::OnCtlColor(pDC, pWnd, nCtlColor);
    return UseWindowsDialogColor ? standard : static_cast<HBRUSH>(grey_);
}

// ---- ShowMessageBox ----

void ShowMessageBox(CWnd*, LPCSTR text, UINT, UINT nType)
{
    const bool byId = IS_INTRESOURCE(text);
    const UINT id = byId ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)) : 0;
    const std::string shown = byId ? winui::LoadResourceString(id) : std::string(text);
    if (AfxGetApp()) {
        AfxMessageBox(shown.c_str(), nType, id); // the string id is its help context
        return;
    }
    CWnd* main = AfxGetMainWnd();
    ::MessageBox(main ? main->m_hWnd : nullptr, shown.c_str(), winui::LoadResourceString(IDS_APP_TITLE).c_str(),
                 nType);
}
