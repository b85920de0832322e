// Levels in decibels and in percent of full scale, at 6 dB per doubling.
#pragma once

// 100 x 2^(dB / 6); 1 when that underflows to 0.
double DecibelsToPercent(double decibels);
// 6 x log2(p / 100); -2147483648 for p <= 0 or not a number.
double PercentToDecibels(double percent);
