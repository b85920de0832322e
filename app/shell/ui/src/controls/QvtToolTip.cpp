#include "shellui/QvtToolTip.h"

#include <cstring>
#include <string>

void CQVTToolTipCtrl::UpdateTip(LPCSTR text, CWnd* tool, UINT_PTR id, const POINT* point)
{
    CString current;
    GetText(current, tool, id);
    if (std::strcmp(current.GetString(), text) != 0)
        UpdateTipText(text, tool, id);
    if (point && (point->x != tipPoint_.x || point->y != tipPoint_.y)) {
        tipPoint_ = *point;
        // Redrawn where it stands, as the system's update message does.
        if (m_hWnd && IsWindowVisible()) {
            CRect place;
            GetWindowRect(&place);
            std::string shown;
            GetWindowText(shown);
            ShowText(shown.c_str(), place.TopLeft());
        }
    }
}
