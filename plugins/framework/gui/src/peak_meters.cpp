#include "framework/gui/PeakMeters.h"

#include <algorithm>
#include <cmath>

namespace framework {

namespace {
constexpr int kMeterWidth = 7;
}  // namespace

float PeakMeterDb(float peak, float floorDb) {
  if (peak <= 0.0f) return floorDb;
  return std::clamp(static_cast<float>(6.0 * std::log2(peak)), floorDb, 6.0f);
}

float NextPeakMeterDb(float peak, float shownDb, bool fresh, float floorDb, float fallDb) {
  return fresh ? PeakMeterDb(peak, floorDb) : std::max(shownDb - fallDb, floorDb);
}

void DrawPeakMeter(CDC* dc, CBitmap& strip, const PeakMeterLook& look, int x, float db) {
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(&strip);
  dc->BitBlt(x, look.top, kMeterWidth, look.height, &source, 0, 0, SRCCOPY);
  const int lit = std::clamp(static_cast<int>(19.0f - 3.0f * db), 0, look.height);
  if (lit < look.height)
    dc->BitBlt(x, look.top + lit, kMeterWidth, look.height - lit, &source, kMeterWidth, lit, SRCCOPY);
  source.SelectObject(old);
}

void RefreshPeakMeters(CWnd& window, CBitmap& strip, const PeakMeterLook& look, const int* xs, const float* peaks,
                       bool fresh, float* meterDb, int count) {
  if (window.GetSafeHwnd() == nullptr) return;
  CClientDC dc(&window);
  for (int m = 0; m < count; ++m) {
    const float target = NextPeakMeterDb(peaks[m], meterDb[m], fresh, look.floorDb, look.fallDb);
    if (target == meterDb[m]) continue;
    meterDb[m] = target;
    DrawPeakMeter(&dc, strip, look, xs[m], target);
  }
}

}  // namespace framework
