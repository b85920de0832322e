// Symmetric analysis windows over n points (denominator n - 1); a window of
// one point is 1.
#pragma once

namespace vecprim {

// out[i] = 0.5 - 0.5 cos(2 pi i / (n - 1)).
void HannWindow(int n, double* out);
// data[i] *= the Hann window.
void ApplyHann(int n, double* data);
// data[i] *= 0.42 - 0.5 cos(2 pi i / (n - 1)) + 0.08 cos(4 pi i / (n - 1)),
// the standard Blackman window (alpha 0.16).
void ApplyBlackman(int n, double* data);

} // namespace vecprim
