#include "shellui/SinglePaneWnd.h"

IMPLEMENT_DYNAMIC(CQVTSinglePaneWnd, CQVTWnd)

LRESULT CQVTSinglePaneWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd& control = Control();
    if (message == WM_SIZE && control.m_hWnd) {
        control.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    if (message == WM_NOTIFY && control.m_hWnd) {
        LRESULT result = 0;
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom == control.m_hWnd && OnControlNotify(*header, &result))
            return result;
    }
    return CQVTWnd::WindowProc(message, wParam, lParam);
}
