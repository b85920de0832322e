// The plug-ins' vertical peak meters, drawn from one strip picture whose left
// column is the unlit meter and whose right column the lit one, 3 pixels a
// decibel down from +6 dB.
#pragma once

#include "winui/Dc.h"
#include "winui/Gdi.h"
#include "winui/Wnd.h"

#include <cstdint>
#include <mutex>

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

// A meter's next reading: its peak's when a block came since the last idle,
// else its last one fallen by fallDb, never under the floor.
float NextPeakMeterDb(float peak, float shownDb, bool fresh, float floorDb, float fallDb);

// Both channels' input and output peaks under the effect's lock, inputs in
// peaks[0..1], outputs in peaks[2..3]; true when a block came since the last
// call, whose count lastCounter keeps.
template <class Effect>
bool ReadInOutPeaks(Effect& effect, float* peaks, uint16_t& lastCounter) {
  {
    std::lock_guard<std::recursive_mutex> hold(effect.EffectLock());
    for (int c = 0; c < 2; ++c) {
      peaks[c] = effect.InputPeak(c);
      peaks[2 + c] = effect.OutputPeak(c);
    }
  }
  const uint16_t counter = effect.ProcessCounter();
  const bool fresh = counter != lastCounter;
  lastCounter = counter;
  return fresh;
}

void DrawPeakMeter(CDC* dc, CBitmap& strip, const PeakMeterLook& look, int x, float db);

// Each meter at xs[m] takes its peak when a block came since the last idle,
// else falls to its floor; the meters that moved are drawn into window.
void RefreshPeakMeters(CWnd& window, CBitmap& strip, const PeakMeterLook& look, const int* xs, const float* peaks,
                       bool fresh, float* meterDb, int count);

}  // namespace framework
