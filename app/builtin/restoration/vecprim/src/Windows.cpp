#include "vecprim/Windows.h"

#include <cmath>
#include <numbers>

namespace vecprim {

namespace {

double Hann(int i, int n) { return 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (n - 1)); }

double Blackman(int i, int n)
{
    const double phase = 2.0 * std::numbers::pi * i / (n - 1);
    return 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
}

} // namespace

void HannWindow(int n, double* out)
{
    if (n == 1)
        out[0] = 1.0;
    for (int i = 0; n > 1 && i < n; ++i)
        out[i] = Hann(i, n);
}

void ApplyHann(int n, double* data)
{
    for (int i = 0; n > 1 && i < n; ++i)
        data[i] *= Hann(i, n);
}

void ApplyBlackman(int n, double* data)
{
    for (int i = 0; n > 1 && i < n; ++i)
        data[i] *= Blackman(i, n);
}

} // namespace vecprim
