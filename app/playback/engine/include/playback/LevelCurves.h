// The program's fader and pan laws. Fader positions run 0..255 (204 unity,
// 255 twice the level, 0 silence); pan positions 0..127 (64 centre).
#pragma once

inline constexpr int kUnityFaderPosition = 204;
inline constexpr int kCentrePanPosition = 64;

double FaderPositionToGain(int position);
// The weight of the left channel at pan p; the right one's is that of 127 - p.
double PanPositionToWeight(int position);
