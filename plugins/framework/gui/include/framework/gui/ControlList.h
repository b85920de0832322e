// The older kit's host side: the controls of one window in their order,
// walked for the mouse, the paint and the idle refresh. Only the control that
// took a press handles its release.
#pragma once

#include <functional>
#include <vector>

#include "framework/gui/ControlBase.h"

namespace framework::older {

class CControlList {
 public:
  void Add(CControlBase* control) { controls_.push_back(control); }
  bool empty() const { return controls_.empty(); }
  const std::vector<CControlBase*>& Controls() const { return controls_; }

  // Every control hit at the point starts tracking and gets its button-down, unless special takes it (true); the others deactivate.
  // The walk does not stop at the first hit.
  void LButtonDown(CPoint pt, CDC* dc, const std::function<bool(CControlBase*)>& special);
  // Every tracking control follows the point.
  void MouseDrag(CPoint pt, CDC* dc);
  // Every control whose rectangle holds the point gets its double-click
  // handling. No drag starts here, so the release that ends the double click
  // leaves a knob at the default it was reset to.
  void LButtonDblClk(CPoint pt, CDC* dc);
  // The controls that took the press, and no others, handle the release.
  void LButtonUp(CPoint pt, CDC* dc);
  void Draw(CDC* dc);
  // Each control takes its record's value; true when any did.
  bool UpdateFromParams(CDC* dc);

 private:
  std::vector<CControlBase*> controls_;
};

}  // namespace framework::older
