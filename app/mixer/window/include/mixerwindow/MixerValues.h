// The strips' value laws: fader and trim gains in decibels (6 x log2), pan in
// percent, the typed tenths of the value-entry popup, and the input meter's
// 0-255 scale from -38 to +6 dB.
#pragma once

#include <string>

// 6 x log2(gain) in tenths, rounded half away from zero; -600 for gain <= 0.
int GainToDecibelTenths(float gain);
// 2^(tenths / 60), at most 2.0.
float DecibelTenthsToGain(int tenths);
// (pan - 0.5) x 200 percent in tenths, rounded half away from zero.
int PanToTenths(float pan);
// tenths / 10 limited to -100..100 percent, as a pan 0..1.
float TenthsToPan(int tenths);

// "%.1f" of 6 x log2(gain); empty for gain <= 0 (the caller shows "-INF").
std::string GainText(float gain);
// "%.1f" of (pan - 0.5) x 200.
std::string PanText(float pan);

// A linear input level (1.0 full scale) on the meter's 0-255 scale.
int InputMeterValue(float level);
// A linear output level on the output meter's scale: 0 at -37 dB, 219 at
// 0 dB, 255 at +6 dB.
int OutputMeterValue(float level);
