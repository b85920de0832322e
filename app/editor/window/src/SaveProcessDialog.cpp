#include "editorwindow/SaveProcessDialog.h"

#include "winui/Session.h"

namespace {

CQVTSaveProcessDialog* currentDialog = nullptr;

} // namespace

CQVTSaveProcessDialog* CurrentSaveProcessDialog()
{
    return currentDialog;
}

CQVTSaveProcessDialog::CQVTSaveProcessDialog(CWnd* parent, BOOL showCancel)
    : CQVTDialog(kSaveProcessDialogTemplate, parent), showCancel_(showCancel)
{
    DisableWhenEnabled(parent);
    DisableWhenEnabled(AfxGetMainWnd());
    currentDialog = this;
}

CQVTSaveProcessDialog::~CQVTSaveProcessDialog()
{
    if (currentDialog == this)
        currentDialog = nullptr;
    EnableListed();
    if (m_hWnd)
        DestroyWindow();
}

void CQVTSaveProcessDialog::DisableWhenEnabled(CWnd* window)
{
    // A window somebody else disabled is not ours to enable later.
    if (!window || !::IsWindow(window->m_hWnd) || !window->IsWindowEnabled())
        return;
    for (HWND listed : disabled_)
        if (listed == window->m_hWnd)
            return;
    window->EnableWindow(FALSE);
    disabled_.push_back(window->m_hWnd);
}

void CQVTSaveProcessDialog::EnableListed()
{
    for (HWND window : disabled_)
        if (::IsWindow(window))
            ::EnableWindow(window, TRUE);
    disabled_.clear();
}

void CQVTSaveProcessDialog::SetMessageText(LPCSTR text)
{
    SetDlgItemText(kSaveProcessMessageControl, text ? text : "");
}

void CQVTSaveProcessDialog::SetCancelCallback(CancelCallback callback, void* data)
{
    callback_ = callback;
    callbackData_ = data;
}

BOOL CQVTSaveProcessDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    if (!showCancel_)
        if (CWnd* cancel = GetDlgItem(IDCANCEL))
            cancel->ShowWindow(SW_HIDE);
    cancelled_ = 0;
    return TRUE;
}

void CQVTSaveProcessDialog::OnCancel()
{
    if (callback_)
        callback_(callbackData_);
    cancelled_ = 1;
    EnableListed();
    CQVTDialog::OnCancel();
}

void PumpWaitMessages(CWnd*)
{
    // The dialog's keys (Tab, Enter, Esc) reach it through its own
    // translation when the message is dispatched.
    winui::PumpPendingMessages();
}
