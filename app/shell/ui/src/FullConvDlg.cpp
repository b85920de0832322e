#include "shellui/FullConvDlg.h"

#include "resource_options.h"

#include <utility>

CFULLConvDlg::CFULLConvDlg(CWnd* pParent) : CDialog(IDD_FULLCONV, pParent) {}

BOOL CFULLConvDlg::CreateCentred()
{
    if (!Create(IDD_FULLCONV, m_pParentWnd))
        return FALSE;
    RECT r{};
    GetWindowRect(&r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    SetWindowPos(nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
}

void CFULLConvDlg::SetMessageText(std::string text)
{
    text_ = std::move(text);
    if (m_hWnd)
        SetDlgItemText(IDC_FULLCONV_TEXT, text_.c_str());
}
