#include "restoration_dsp/RestoreMath.h"

#include "vecprim/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

void CopyFloatToDouble(const float* source, double* destination, int n)
{
    for (int i = 0; i < n; ++i)
        destination[i] = source[i];
}

void MoveDoubles(const double* source, double* destination, int n)
{
    if (n > 0)
        std::memmove(destination, source, static_cast<size_t>(n) * sizeof(double));
}

void AddDoubles(const double* source, double* destination, int n)
{
    for (int i = 0; i < n; ++i)
        destination[i] += source[i];
}

void HannWindow(int n, double* out) { vecprim::HannWindow(n, out); }

void ApplyBlackman(int n, double* data)
{
    for (int i = 0; n > 1 && i < n; ++i) {
        const double phase = 2.0 * std::numbers::pi * i / (n - 1);
        data[i] *= 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
    }
}

void ApplyHannPlatform(int n, double* data) { vecprim::ApplyHann(n, data); }

void ApplyBlackmanPlatform(int n, double* data) { vecprim::ApplyBlackman(n, data); }

namespace {

void StoreRow(double* rows, int order, const double* a, double error)
{
    double* row = rows + order * (order + 1) / 2;
    row[0] = 1.0 / error;
    for (int k = 0; k < order; ++k)
        row[k + 1] = -a[k] / error;
}

} // namespace

bool LevinsonDurbin(double eps, const double* r, double* a, double* rows, int n)
{
    double error = r[0];
    if (error < eps)
        return false;
    if (rows)
        StoreRow(rows, 0, a, error);
    if (n >= 1) {
        a[0] = r[1] / r[0];
        error = r[0] - a[0] * r[1];
        if (error < eps)
            return false;
        if (rows)
            StoreRow(rows, 1, a, error);
    }
    if (n >= 2) {
        const double d = r[0] * r[0] - r[1] * r[1];
        a[0] = (r[0] - r[2]) * r[1] / d;
        a[1] = (r[0] * r[2] - r[1] * r[1]) / d;
        error = r[0] - r[1] * a[0] - a[1] * r[2];
        if (error < eps)
            return false;
        if (rows)
            StoreRow(rows, 2, a, error);
    }
    for (int m = 3; m <= n; ++m) {
        double b = r[m];
        for (int j = 0; j < m - 1; ++j)
            b -= a[j] * r[m - 1 - j];
        const double k = b / error;
        for (int j = 0, partner = m - 2; j <= partner; ++j, --partner) {
            if (j == partner) {
                a[j] = (1.0 - k) * a[j];
            } else {
                const double low = a[j];
                const double high = a[partner];
                a[j] = low - k * high;
                a[partner] = high - k * low;
            }
        }
        a[m - 1] = k;
        error -= k * b;
        if (error < eps)
            return false;
        if (rows)
            StoreRow(rows, m, a, error);
    }
    return true;
}

double Percentile::Compute(const double* values, int n)
{
    if (n <= 0)
        return 0.0;
    scratch_.assign(values, values + n);
    std::sort(scratch_.begin(), scratch_.end());
    if (n == 1)
        return scratch_[0];
    int i = p_ == 25.0 ? n / 4 - 1 : static_cast<int>(n * p_ / 100.0);
    // Short or extreme inputs would index outside the values.
    i = std::clamp(i, 0, n - 2);
    return 0.5 * (scratch_[static_cast<size_t>(i)] + scratch_[static_cast<size_t>(i) + 1]);
}

void Convolve(const double* a, int la, const double* b, int lb, double* out, ConvolveBuffer& buffer)
{
    buffer.Get().Convolve(a, la, b, lb, out);
}
