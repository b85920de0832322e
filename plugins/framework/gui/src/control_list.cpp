#include "framework/gui/ControlList.h"

namespace framework::older {

void CControlList::LButtonDown(CPoint pt, CDC* dc, const std::function<bool(CControlBase*)>& special) {
  for (CControlBase* c : controls_) {
    if (!c->HitTest(pt)) {
      c->Deactivate();
      continue;
    }
    c->StartTracking(pt);
    if (special && special(c)) continue;
    c->OnLButtonDown(dc);
  }
}

void CControlList::MouseDrag(CPoint pt, CDC* dc) {
  for (CControlBase* c : controls_)
    if (c->IsTracking()) c->OnMouseDrag(pt, dc);
}

void CControlList::LButtonDblClk(CPoint pt, CDC* dc) {
  for (CControlBase* c : controls_)
    if (c->CControlBase::HitTest(pt)) c->OnLButtonDblClk(dc);
}

void CControlList::LButtonUp(CPoint pt, CDC* dc) {
  for (CControlBase* c : controls_)
    if (c->IsTracking()) c->OnLButtonUp(pt, dc);
}

void CControlList::Draw(CDC* dc) {
  for (CControlBase* c : controls_) c->Draw(dc);
}

bool CControlList::UpdateFromParams(CDC* dc) {
  bool any = false;
  for (CControlBase* c : controls_)
    if (c->UpdateFromParam(dc)) any = true;
  return any;
}

}  // namespace framework::older
