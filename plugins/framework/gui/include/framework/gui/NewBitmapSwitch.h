// Two-state bitmap button of the newer kit. It only draws; the click and
// state-update rules its window applies are members so every window applies
// them alike.
#pragma once

#include <cstdint>

#include "framework/gui/NewControlCallback.h"
#include "winui/Dc.h"
#include "winui/Gdi.h"

namespace framework {

class CNewBitmapSwitch {
 public:
  int id = 0;
  uint8_t row = 0;
  int oneWay = 0;
  CBitmap* offBitmap = nullptr;
  CBitmap* onBitmap = nullptr;
  CBitmap* maskBitmap = nullptr;
  CBitmap* disabledBitmap = nullptr;
  int state = 0;
  int enabled = 0;
  RECT hitRect{};
  NewControlChangeCallback callback = nullptr;
  void* user = nullptr;

  // An enabled two-state switch pressed within `hit`, telling `changed` with `owner`.
  void Set(int switchId, const RECT& hit, CBitmap* off, CBitmap* on, NewControlChangeCallback changed, void* owner) {
    id = switchId;
    offBitmap = off;
    onBitmap = on;
    enabled = 1;
    hitRect = hit;
    callback = changed;
    user = owner;
  }

  void Draw(CDC* dc) const;

  bool Contains(POINT pt) const;
  // A press on the switch: toggles unless disabled or a one-way switch that is
  // on; true when the state changed (the callback has run).
  bool Click();
  // A value from outside: taken when enabled and not held on by one-way.
  void TakeState(int newState);
};

}  // namespace framework
