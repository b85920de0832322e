#include "VxWaveCore/AnalysisWindows.h"

#include <cmath>
#include <new>

namespace {

std::unique_ptr<float[]> Zeroed(int n) { return std::unique_ptr<float[]>(new (std::nothrow) float[static_cast<unsigned>(n)]()); }

}  // namespace

bool AnalysisWindows::Build(int n)
{
    Release();
    if (n < 1)
        return false;
    hann = Zeroed(n);
    hamming = Zeroed(n);
    blackman = Zeroed(n);
    rectangular = Zeroed(n);
    if (!hann || !hamming || !blackman || !rectangular) {
        Release();
        return false;
    }
    // A one-point window has no span to taper over.
    if (n == 1) {
        hann[0] = hamming[0] = blackman[0] = rectangular[0] = 1.0f;
        return true;
    }
    const double span = static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i) {
        const double c = std::cos(i * 6.2831854820251465 / span);
        const float c2 = std::cos(static_cast<float>(i) * 12.566371f / static_cast<float>(span));
        hann[i] = static_cast<float>(0.5 - 0.5 * c);
        hamming[i] = static_cast<float>(0.54 - 0.46 * c);
        blackman[i] = static_cast<float>(0.42 - 0.5 * c + 0.08 * static_cast<double>(c2));
        rectangular[i] = 1.0f;
    }
    return true;
}

void AnalysisWindows::Release()
{
    hann.reset();
    hamming.reset();
    blackman.reset();
    rectangular.reset();
}

const float* AnalysisWindows::Select(int type) const
{
    switch (type) {
    case 0: return hann.get();
    case 1: return hamming.get();
    case 2: return blackman.get();
    default: return rectangular.get();
    }
}

void AmplitudeSpectrum(float* re, const float* im, int n)
{
    for (int i = 0; i < n; ++i)
        re[i] = std::sqrt(im[i] * im[i] + re[i] * re[i]);
}

void SubtractMean(float* x, int n)
{
    if (n <= 0)
        return;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += x[i];
    const float mean = sum / static_cast<float>(n);
    for (int i = 0; i < n; ++i)
        x[i] -= mean;
}

void MultiplyByWindow(float* x, const float* window, int n)
{
    if (window == nullptr)
        return;
    for (int i = 0; i < n; ++i)
        x[i] *= window[i];
}
