#include "framework/gui/NewBitmapSwitch.h"

#include "winui/WinGdiConst.h"

namespace framework {

namespace {

CSize SizeOf(const CBitmap* bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || bitmap->GetBitmap(&info) == 0) return CSize(0, 0);
  return CSize(info.bmWidth, info.bmHeight);
}

// One block of source, through the mask when there is one: where the mask is
// black the image replaces what is under it, where white the window shows.
void Blit(CDC* dc, int x, int y, int w, int h, CDC* image, int sy, CDC* mask, int my) {
  if (mask == nullptr) {
    dc->BitBlt(x, y, w, h, image, 0, sy, SRCCOPY);
    return;
  }
  dc->BitBlt(x, y, w, h, image, 0, sy, SRCINVERT);
  dc->BitBlt(x, y, w, h, mask, 0, my, SRCAND);
  dc->BitBlt(x, y, w, h, image, 0, sy, SRCINVERT);
}

}  // namespace

void CNewBitmapSwitch::Draw(CDC* dc) const {
  if (dc == nullptr || offBitmap == nullptr) return;
  CDC image;
  CDC mask;
  image.CreateCompatibleDC(dc);
  const bool masked = maskBitmap != nullptr;
  CBitmap* oldMask = nullptr;
  if (masked) {
    mask.CreateCompatibleDC(dc);
    oldMask = mask.SelectObject(maskBitmap);
  }
  const CSize off = SizeOf(offBitmap);
  const int w = off.cx;
  const int r = off.cy / 2;
  CBitmap* source = offBitmap;
  int w0 = w, h0 = r, sy = row * r, my = row * r;
  if (enabled != 0) {
    if (state != 0 && onBitmap != nullptr) source = onBitmap;
  } else if (disabledBitmap != nullptr) {
    const CSize d = SizeOf(disabledBitmap);
    source = disabledBitmap;
    w0 = d.cx;
    h0 = d.cy;
    sy = my = 0;
  } else {
    sy = my = 0;
  }
  CBitmap* oldImage = image.SelectObject(source);
  Blit(dc, hitRect.left, hitRect.top, w0, h0, &image, sy, masked ? &mask : nullptr, my);
  image.SelectObject(oldImage);
  if (masked) mask.SelectObject(oldMask);
}

bool CNewBitmapSwitch::Contains(POINT pt) const {
  return pt.x >= hitRect.left && pt.x < hitRect.right && pt.y >= hitRect.top && pt.y < hitRect.bottom;
}

bool CNewBitmapSwitch::Click() {
  const int next = state == 0 ? 1 : 0;
  if (enabled == 0 || (oneWay != 0 && state != 0)) return false;
  state = next;
  if (callback != nullptr) callback(id, static_cast<float>(next), user);
  return true;
}

void CNewBitmapSwitch::TakeState(int newState) {
  if (enabled != 0 && (oneWay == 0 || state == 0)) state = newState;
}

}  // namespace framework
