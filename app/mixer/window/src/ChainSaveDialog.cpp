#include "mixerwindow/ChainSaveDialog.h"

#include "mixerwindow/FxChainFolder.h"
#include "resource_mixer.h"

#include <cstdio>

CQVTFXChainSaveDialog::CQVTFXChainSaveDialog(CWnd* parent, const std::string& folder,
                                             const std::deque<std::string>& chains)
    : CQVTDialog(IDD_FXCHAIN_SAVE, parent), folder_(folder), chains_(chains)
{
}

BOOL CQVTFXChainSaveDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    SetDlgItemText(IDC_FXCHAIN_NAME, "");
    popup_.Create(CRect(0, 0, 0, 0), this, FALSE, FALSE, WS_POPUP | WS_CLIPCHILDREN, FALSE, TRUE);
    return TRUE;
}

std::string CQVTFXChainSaveDialog::EditText()
{
    std::string text;
    if (CWnd* edit = GetDlgItem(IDC_FXCHAIN_NAME))
        edit->GetWindowText(text);
    return text;
}

void CQVTFXChainSaveDialog::OnBrowse()
{
    CWnd* browse = GetDlgItem(IDC_FXCHAIN_BROWSE);
    if (chains_.empty() || !browse || !popup_.GetSafeHwnd())
        return;
    CPoint corner(0, 0);
    browse->ClientToScreen(&corner);
    popup_.SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    popup_.ResetTree();
    for (std::size_t i = 0; i < chains_.size(); ++i)
        popup_.InsertPath(0, 100 + i, chains_[i], 0, FALSE, kPopupTreeLast);
    popup_.FitToContent(TRUE, TRUE);
    popup_.ShowWindow(SW_SHOW);
    popup_.GetTree().SetFocus();
}

void CQVTFXChainSaveDialog::OnPickName()
{
    CWnd* edit = GetDlgItem(IDC_FXCHAIN_NAME);
    if (!edit)
        return;
    edit->SetWindowText(popup_.GetSelectedPath().c_str());
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
}

void CQVTFXChainSaveDialog::OnDeleteChain()
{
    const std::string name = EditText();
    if (name.empty())
        return;
    // The typed name goes into a path: only a name inside the folder is removed.
    if (!IsSafeChainName(name)) {
        MessageBox("A chain name cannot contain \"/\", \"\\\" or be \"..\".", nullptr, MB_OK | MB_ICONERROR);
        return;
    }
    std::remove(FxChainFilePath(folder_, name).c_str());
    SetDlgItemText(IDC_FXCHAIN_NAME, "");
}

void CQVTFXChainSaveDialog::OnOK()
{
    name_ = EditText();
    if (!name_.empty() && !IsSafeChainName(name_)) {
        MessageBox("A chain name cannot contain \"/\", \"\\\" or be \"..\".", nullptr, MB_OK | MB_ICONERROR);
        return;
    }
    if (popup_.GetSafeHwnd())
        popup_.DestroyWindow();
    CQVTDialog::OnOK();
}

BOOL CQVTFXChainSaveDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == IDC_FXCHAIN_BROWSE && lParam != 0) {
        OnBrowse();
        return TRUE;
    }
    if (id == IDC_FXCHAIN_DELETE && lParam != 0) {
        OnDeleteChain();
        return TRUE;
    }
    if (id >= 100 && id <= 10000 && lParam == 0) {
        OnPickName();
        return TRUE;
    }
    return CQVTDialog::OnCommand(wParam, lParam);
}
