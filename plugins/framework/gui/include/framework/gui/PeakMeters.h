// The plug-ins' vertical peak meters, drawn from one strip picture whose left
// column is the unlit meter and whose right column the lit one, 3 pixels a
// decibel down from +6 dB.
#pragma once

#include "winui/Dc.h"
#include "winui/Gdi.h"
#include "winui/Wnd.h"

namespace framework {

struct PeakMeterLook {
  int top;
  int height;
  float floorDb;
  // How far a meter falls per idle without a new block.
  float fallDb;
};

// 6 x log2(peak), held between the floor and +6 dB; silence is the floor.
float PeakMeterDb(float peak, float floorDb);

void DrawPeakMeter(CDC* dc, CBitmap& strip, const PeakMeterLook& look, int x, float db);

// Each meter at xs[m] takes its peak when a block came since the last idle,
// else falls to its floor; the meters that moved are drawn into window.
void RefreshPeakMeters(CWnd& window, CBitmap& strip, const PeakMeterLook& look, const int* xs, const float* peaks,
                       bool fresh, float* meterDb, int count);

}  // namespace framework
