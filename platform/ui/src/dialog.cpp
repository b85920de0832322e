// CDialog: modal and modeless dialogs from templates.
#include "DialogBuild.h"
#include "MessageLoop.h"
#include "WindowOps.h"

#include "winui/Dialog.h"
#include "winui/WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

using namespace winui::detail;

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd), m_nIDTemplate(nIDTemplate)
{
}

BOOL CDialog::CreateFrom(const winui::res::Dialog* tpl, CWnd* pParentWnd)
{
    if (tpl == nullptr || m_hWnd != nullptr)
        return FALSE;
    m_pParentWnd = pParentWnd;
    const HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    if (!BuildDialog(*tpl, parent, this, &m_baseUnits))
        return FALSE;
    if (tpl->style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDHelp = nIDTemplate;
    m_nIDTemplate = nIDTemplate;
    const winui::res::Entry* e = winui::res::FindResource(5, nIDTemplate);
    return CreateFrom(e ? static_cast<const winui::res::Dialog*>(e->data) : nullptr, pParentWnd);
}

BOOL CDialog::CreateIndirect(const winui::res::Dialog* lpDialogTemplate, CWnd* pParentWnd)
{
    return CreateFrom(lpDialogTemplate, pParentWnd);
}

BOOL CDialog::InitModalIndirect(const winui::res::Dialog* lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal()
{
    const winui::res::Dialog* tpl = m_lpDialogTemplate;
    if (tpl == nullptr)
        if (const winui::res::Entry* e = winui::res::FindResource(5, m_nIDTemplate))
            tpl = static_cast<const winui::res::Dialog*>(e->data);
    if (tpl == nullptr || m_hWnd != nullptr)
        return -1;

    CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    const HWND owner = parent && ::IsWindow(parent->m_hWnd) ? TopLevelOf(parent->m_hWnd) : nullptr;
    const bool ownerWasEnabled = owner && ::IsWindowEnabled(owner);
    if (ownerWasEnabled)
        ::EnableWindow(owner, FALSE);

    m_bModal = true;
    m_bEnded = false;
    m_nModalResult = -1;
    const HWND dialog = BuildDialog(*tpl, owner, this, &m_baseUnits);
    if (dialog && !m_bEnded) {
        // Centred over the owner unless the template places it.
        if ((tpl->style & DS_CENTER) || (tpl->x == 0 && tpl->y == 0))
            CenterWindow();
        ::ShowWindow(dialog, SW_SHOW);
        const ModalEnd end =
            RunModalLoop([this, dialog] { return m_bEnded || !::IsWindow(dialog); }, owner, MSGF_DIALOGBOX, dialog);
        if (end == ModalEnd::Cancelled) {
            m_nModalResult = IDCANCEL;
            m_bEnded = true;
        }
    }
    // The owner is enabled again before the dialog goes, so it gets the activation back.
    if (ownerWasEnabled && ::IsWindow(owner))
        ::EnableWindow(owner, TRUE);
    if (dialog && ::IsWindow(dialog)) {
        if (owner && ::IsWindow(owner) && ::GetActiveWindow() == dialog)
            ::SetActiveWindow(owner);
        ::DestroyWindow(dialog);
    }
    m_bModal = false;
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    if (m_hWnd && m_bModal)
        ShowWindow(SW_HIDE);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::NextDlgCtrl() const
{
    if (const HWND next = NextDialogTabStop(m_hWnd, ::GetFocus(), false))
        const_cast<CDialog*>(this)->GotoDlgCtrl(FromHandle(next));
}

void CDialog::PrevDlgCtrl() const
{
    if (const HWND previous = NextDialogTabStop(m_hWnd, ::GetFocus(), true))
        const_cast<CDialog*>(this)->GotoDlgCtrl(FromHandle(previous));
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl == nullptr)
        return;
    pWndCtrl->SetFocus();
    if (pWndCtrl->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)
        pWndCtrl->SendMessage(EM_SETSEL, 0, -1);
}

void CDialog::SetDefID(UINT nID)
{
    SendMessage(DM_SETDEFID, nID);
}

DWORD CDialog::GetDefID() const
{
    return static_cast<DWORD>(SendMessage(DM_GETDEFID));
}

BOOL CDialog::MapDialogRect(LPRECT lpRect) const
{
    if (!lpRect || m_baseUnits.cx == 0)
        return FALSE;
    *lpRect = DialogUnitsToPixels(*lpRect, m_baseUnits);
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_SYSCHAR && m_hWnd &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Program commands the dialog does not handle go to the application.
    const bool command = nCode == CN_COMMAND || static_cast<UINT>(nCode) == CN_UPDATE_COMMAND_UI;
    if (!command || nID < 0x8000 || nID >= 0xF000)
        return FALSE;
    CWinThread* thread = AfxGetThread();
    return static_cast<CCmdTarget*>(thread) != this && thread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
