#include "VxWaveCore/FFTEngine.h"

#include <cmath>
#include <new>

CFFTEngine::CFFTEngine() = default;
CFFTEngine::~CFFTEngine() = default;

int CFFTEngine::MakeSinCosTable(int n, int positive)
{
    m_sinTable.reset();
    m_cosTable.reset();
    m_reorderBuffer.reset();
    m_tableSize = 0;
    if (n < 1)
        return 0;
    const auto count = static_cast<unsigned>(n);
    m_sinTable.reset(new (std::nothrow) float[count]());
    m_cosTable.reset(new (std::nothrow) float[count]());
    m_reorderBuffer.reset(new (std::nothrow) float[count]());
    if (!m_sinTable || !m_cosTable || !m_reorderBuffer) {
        m_sinTable.reset();
        m_cosTable.reset();
        m_reorderBuffer.reset();
        return 0;
    }
    const float turn = positive != 0 ? 6.2831855f : -6.2831855f;
    for (int j = 0; j < n; ++j) {
        const float angle = static_cast<float>(j) * turn / static_cast<float>(n);
        m_sinTable[j] = std::sin(angle);
        m_cosTable[j] = std::cos(angle);
    }
    m_tableSize = n;
    return 1;
}

int CFFTEngine::MakeWindowTable(int n) { return m_windows.Build(n) ? 1 : 0; }

void CFFTEngine::SetWindowType(int type) { m_currentWindow = m_windows.Select(type); }

void CFFTEngine::OperateWindow(float* x, int n) { MultiplyByWindow(x, m_currentWindow, n); }

void CFFTEngine::CalcFFT(float* re, float* im, int log2n, int inverse)
{
    if (log2n < 0 || log2n > 30)
        return;
    const int size = 1 << log2n;
    // Without tables of this length the butterflies would read past them.
    if (m_tableSize != size)
        return;
    for (int stage = 0; stage < log2n; ++stage) {
        const int half = size >> (stage + 1);
        const int stride = 1 << stage;
        for (int block = 0; block < size; block += 2 * half) {
            for (int m = 0; m < half; ++m) {
                const int k = block + m;
                const int t = m * stride;
                const float a = re[k] - re[k + half];
                const float b = im[k] - im[k + half];
                re[k] = re[k] + re[k + half];
                im[k] = im[k] + im[k + half];
                re[k + half] = a * m_cosTable[t] - b * m_sinTable[t];
                im[k + half] = b * m_cosTable[t] + a * m_sinTable[t];
            }
        }
    }
    ReverseBit(re, log2n);
    ReverseBit(im, log2n);
    if (inverse != 0) {
        const float scale = static_cast<float>(size);
        for (int i = 0; i < size; ++i) {
            re[i] /= scale;
            im[i] /= scale;
        }
    }
}

void CFFTEngine::ReverseBit(float* values, int log2n)
{
    const int size = 1 << log2n;
    for (int j = 0; j < size; ++j) {
        int reversed = 0;
        for (int bit = 0; bit < log2n; ++bit)
            reversed |= ((j >> bit) & 1) << (log2n - 1 - bit);
        m_reorderBuffer[j] = values[reversed];
    }
    for (int j = 0; j < size; ++j)
        values[j] = m_reorderBuffer[j];
}

void CFFTEngine::CalcAmplitudeSpectrum(float* re, float* im, int n) { AmplitudeSpectrum(re, im, n); }

void CFFTEngine::CutDC(float* x, int n) { SubtractMean(x, n); }
