#include "framework/gui/ControlBase.h"

#include "winui/WinUser.h"

namespace framework::older {

BOOL CControlBase::UpdateFromParam(CDC* dc) {
  if (!ParamDiffers()) return FALSE;
  value = parameter->value;
  Redraw(dc);
  return TRUE;
}

void CControlBase::Redraw(CDC* dc) {
  if (alpha != 0) {
    if (host != nullptr && host->GetSafeHwnd() != nullptr) host->InvalidateRect(&rectangle, TRUE);
    return;
  }
  Draw(dc);
}

void CControlBase::InvalidateLabel() const {
  if (host != nullptr && host->GetSafeHwnd() != nullptr && !::IsRectEmpty(&labelRect))
    host->InvalidateRect(&labelRect, TRUE);
}

}  // namespace framework::older
