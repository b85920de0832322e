// Numeric routines shared by the restoration engines.
#pragma once

#include "vecprim/Convolution.h"

#include <vector>

void CopyFloatToDouble(const float* source, double* destination, int n);
// Overlap-safe copy.
void MoveDoubles(const double* source, double* destination, int n);
// destination[i] += source[i].
void AddDoubles(const double* source, double* destination, int n);

// out[i] = 0.5 - 0.5 cos(2 pi i / (n - 1)).
void HannWindow(int n, double* out);
// data[i] *= 0.42 - 0.5 cos(2 pi i / (n - 1)) + 0.08 cos(4 pi i / (n - 1)).
void ApplyBlackman(int n, double* data);
// The vector layer's in-place Hann and standard Blackman windows (same values).
void ApplyHannPlatform(int n, double* data);
void ApplyBlackmanPlatform(int n, double* data);

// Levinson-Durbin recursion over r[0..n]: a[0..n-1] predicts x[t] as the sum
// of a[k] x[t-1-k]. False as soon as the prediction error falls below eps.
// With rows, stores for each order m = 0..n the m + 1 values 1/E, -a[0]/E,
// ..., -a[m-1]/E one after another ((n + 1)(n + 2) / 2 values in all).
bool LevinsonDurbin(double eps, const double* r, double* a, double* rows, int n);

// The mean of the two sorted values around the p-th percentile.
class Percentile {
public:
    explicit Percentile(double p = 25.0) : p_(p) {}
    // Reserves the scratch so Compute allocates nothing up to n values.
    void Reserve(int n) { scratch_.reserve(static_cast<size_t>(n > 0 ? n : 0)); }
    void SetPercent(double p) { p_ = p; }
    // 0 for no values.
    double Compute(const double* values, int n);

private:
    std::vector<double> scratch_;
    double p_;
};

// Full linear convolution (la + lb - 1 results), direct or by FFT as the
// lengths suit; the buffer comes from ConvolveBuffer.
class ConvolveBuffer {
public:
    // Sizes the work buffer for operands up to these lengths (replacing the old one).
    bool Prepare(int la, int lb) { return convolver_.Prepare(la, lb); }
    vecprim::Convolver& Get() { return convolver_; }

private:
    vecprim::Convolver convolver_;
};

void Convolve(const double* a, int la, const double* b, int lb, double* out, ConvolveBuffer& buffer);
