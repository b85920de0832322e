#include "shellui/neighbours/FrameWindows.h"

IMPLEMENT_DYNAMIC(CQVTAudioChMixer60, CFrameWnd)
IMPLEMENT_DYNAMIC(CFFTWindow, CWnd)

BEGIN_MESSAGE_MAP(CFFTWindow, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CQVTAudioChMixer60::Create(CWnd* owner, LPCSTR className, LPCSTR title, DWORD style, const RECT& rect)
{
    return CFrameWnd::Create(className, title, style, rect, owner);
}

BOOL CFFTWindow::CreateAnalyser(CWnd* parent)
{
    m_hParent = parent ? parent->m_hWnd : nullptr;
    return CreateEx(0, nullptr, "Spectrum Analyzer", WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 320, 200), parent,
                    0);
}

void CFFTWindow::OnDestroy()
{
    if (m_hParent && ::IsWindow(m_hParent))
        ::SendMessage(m_hParent, WM_QA_SPECTRUM_CLOSED, 0, 0);
    CWnd::OnDestroy();
}
