#include "framework/gui/BitmapSwitch.h"

#include "winui/WinGdiConst.h"

namespace framework::older {

namespace {

CSize SizeOf(const CBitmap* bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || bitmap->GetBitmap(&info) == 0) return CSize(0, 0);
  return CSize(info.bmWidth, info.bmHeight);
}

}  // namespace

void CBitmapSwitch::Init(const RECT* rect, CWnd* hostWindow, CBitmap* offStrip, CBitmap* onStrip, int alphaFlag,
                         int controlId, const RECT* label, int readOnlyFlag, ControlChangeCallback cb, void* userData,
                         int momentaryFlag) {
  rectangle = *rect;
  labelRect = label != nullptr ? *label : RECT{};
  host = hostWindow;
  offBitmap = offStrip;
  onBitmap = onStrip;
  alpha = alphaFlag;
  id = controlId;
  readOnly = readOnlyFlag;
  callback = cb;
  user = userData;
  momentary = momentaryFlag;
  pressed = 0;
  disabledBitmap = nullptr;
  enabled = 1;
  value = 0.0f;
}

void CBitmapSwitch::SetValue(float v, CDC* dc, BOOL notify) {
  if (enabled == 0 || v == value) return;
  value = v;
  if (dc != nullptr) Draw(dc);
  if (notify) Report();
}

void CBitmapSwitch::Blit(CDC* dc, CBitmap* strip, int w, int h, int sourceY) const {
  if (dc == nullptr || strip == nullptr) return;
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* old = memory.SelectObject(strip);
  dc->BitBlt(rectangle.left, rectangle.top, w, h, &memory, 0, sourceY, SRCCOPY);
  memory.SelectObject(old);
}

void CBitmapSwitch::Draw(CDC* dc) {
  if (enabled == 0) {
    // Disabled: the disabled image when there is one, else the off strip's normal image.
    CBitmap* image = disabledBitmap != nullptr ? disabledBitmap : offBitmap;
    const CSize size = SizeOf(image);
    const int h = disabledBitmap != nullptr || size.cy == rectangle.bottom - rectangle.top ? size.cy : size.cy / 2;
    Blit(dc, image, size.cx, h, 0);
    return;
  }
  CBitmap* strip = value == 0.0f ? offBitmap : onBitmap;
  const CSize size = SizeOf(strip);
  int frames = 2;
  if (size.cy == rectangle.bottom - rectangle.top) {
    frames = 1;
    pressed = 0;
  }
  const int h = size.cy / frames;
  Blit(dc, strip, size.cx, h, h * pressed);
}

void CBitmapSwitch::Press(CDC* dc) {
  pressed = 1;
  tracking = 1;
  if (host != nullptr && host->GetSafeHwnd() != nullptr) host->SetCapture();
  Draw(dc);
}

void CBitmapSwitch::OnLButtonDown(CDC* dc) {
  if (enabled == 0 || readOnly != 0) return;
  Press(dc);
  SetValue(value == 0.0f ? 1.0f : 0.0f, dc, TRUE);
}

void CBitmapSwitch::OnLButtonUp(CPoint, CDC* dc) {
  if (enabled == 0 || readOnly != 0) return;
  if (tracking != 0) {
    ::ReleaseCapture();
    tracking = 0;
  }
  if (pressed == 0) return;
  pressed = 0;
  Draw(dc);
  if (momentary != 0) SetValue(value == 0.0f ? 1.0f : 0.0f, dc, TRUE);
}

void CBitmapSwitch::OnRButtonUp(CDC* dc) {
  if (enabled == 0 || readOnly != 0 || pressed == 0) return;
  pressed = 0;
  Draw(dc);
}

void CStateBitmapSwitch::Init(const RECT* rect, CWnd* hostWindow, CBitmap* offStrip, CBitmap* onStrip, int alphaFlag,
                              int controlId, const RECT* label, int readOnlyFlag, ControlChangeCallback cb,
                              void* userData, int stateCount) {
  CBitmapSwitch::Init(rect, hostWindow, offStrip, onStrip, alphaFlag, controlId, label, readOnlyFlag, cb, userData, 0);
  states = stateCount < 2 ? 2 : stateCount;
}

int CStateBitmapSwitch::StateIndex() const {
  const float product = static_cast<float>(states - 1) * value;
  return static_cast<int>(static_cast<double>(product) + 0.5);
}

void CStateBitmapSwitch::Draw(CDC* dc) {
  if (enabled == 0) return;
  CBitmap* strip = pressed != 0 ? onBitmap : offBitmap;
  const int h = SizeOf(strip).cy / states;
  Blit(dc, strip, SizeOf(offBitmap).cx, h, h * StateIndex());
}

void CStateBitmapSwitch::OnLButtonDown(CDC* dc) {
  if (enabled == 0 || readOnly != 0) return;
  Press(dc);
}

void CStateBitmapSwitch::OnLButtonUp(CPoint, CDC* dc) {
  if (enabled == 0 || readOnly != 0) return;
  if (tracking != 0) {
    ::ReleaseCapture();
    tracking = 0;
  }
  if (stepOnRelease != 0) {
    float next = static_cast<float>(static_cast<double>(value) + 1.0 / (states - 1));
    if (next > 1.0f) next = 0.0f;
    SetValue(next, dc, TRUE);
  }
  if (pressed != 0) {
    pressed = 0;
    Draw(dc);
  }
  if (stepOnRelease == 0) Report();
}

}  // namespace framework::older
