#include "VxWaveCore/FFTEngineV2.h"

#include <cmath>

namespace {

// w holds (cos, sin) of 2 pi j / N for j < N/4; ip[0] records the n it serves.
void MakeTwiddles(int n, int* ip, float* w)
{
    const int points = n / 2;
    const int quarter = points / 4;
    ip[0] = n >> 2;
    ip[1] = 1;
    for (int j = 0; j < quarter; ++j) {
        const double angle = 6.283185307179586 * j / points;
        w[2 * j] = static_cast<float>(std::cos(angle));
        w[2 * j + 1] = static_cast<float>(std::sin(angle));
    }
}

// The twiddle of index t < N/2 from the quarter-turn table.
void Twiddle(const float* w, int points, int t, float& c, float& s)
{
    const int quarter = points / 4;
    if (t < quarter) {
        c = w[2 * t];
        s = w[2 * t + 1];
    } else {
        const int u = t - quarter;
        c = -w[2 * u + 1];
        s = w[2 * u];
    }
}

void ReorderBitReversed(int points, float* a)
{
    for (int i = 1, j = 0; i < points; ++i) {
        int bit = points >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j |= bit;
        if (i < j) {
            float re = a[2 * i];
            float im = a[2 * i + 1];
            a[2 * i] = a[2 * j];
            a[2 * i + 1] = a[2 * j + 1];
            a[2 * j] = re;
            a[2 * j + 1] = im;
        }
    }
}

void Butterflies(int points, float sign, float* a, const float* w)
{
    for (int length = 2; length <= points; length <<= 1) {
        const int half = length / 2;
        const int stride = points / length;
        for (int block = 0; block < points; block += length) {
            for (int m = 0; m < half; ++m) {
                float c = 1.0f;
                float s = 0.0f;
                if (m != 0)
                    Twiddle(w, points, m * stride, c, s);
                s *= sign;
                float* top = a + 2 * (block + m);
                float* bottom = a + 2 * (block + m + half);
                const float re = bottom[0] * c - bottom[1] * s;
                const float im = bottom[0] * s + bottom[1] * c;
                bottom[0] = top[0] - re;
                bottom[1] = top[1] - im;
                top[0] += re;
                top[1] += im;
            }
        }
    }
}

}  // namespace

void CFFTEngine_V2::fft(int n, int isgn, float* a, int* ip, float* w)
{
    if (n < 4 || (n & (n - 1)) != 0)
        return;
    if (n > (ip[0] << 2))
        MakeTwiddles(n, ip, w);
    const int points = n / 2;
    ReorderBitReversed(points, a);
    Butterflies(points, isgn >= 0 ? 1.0f : -1.0f, a, w);
}
