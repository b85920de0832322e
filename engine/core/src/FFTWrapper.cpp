#include "VxWaveCore/FFTWrapper.h"

#include <cmath>

CFFTWrapper::CFFTWrapper() = default;
CFFTWrapper::~CFFTWrapper() = default;

void CFFTWrapper::Init(int n)
{
    m_size = n < 0 ? 0 : n;
    m_log2Size = 0;
    while ((1 << m_log2Size) < m_size)
        ++m_log2Size;
    const auto ipCount = static_cast<unsigned>(std::sqrt(static_cast<double>(m_size))) + 2;
    const auto wCount = static_cast<unsigned>(m_size / 2 + 1);
    m_forwardIp.reset(new int[ipCount]());
    m_inverseIp.reset(new int[ipCount]());
    m_forwardW.reset(new float[wCount]());
    m_inverseW.reset(new float[wCount]());
    m_work.reset(new float[2 * static_cast<unsigned>(m_size) + 1]());
    // One pass over the zero buffer builds each direction's table.
    m_forwardEngine.fft(2 * m_size, -1, m_work.get(), m_forwardIp.get(), m_forwardW.get());
    m_inverseEngine.fft(2 * m_size, 1, m_work.get(), m_inverseIp.get(), m_inverseW.get());
    MakeWindowTable(m_size);
}

void CFFTWrapper::OperateFFT(float* re, float* im, int forward)
{
    if (!m_work)
        return;
    float* work = m_work.get();
    for (int i = 0; i < m_size; ++i) {
        work[2 * i] = re[i];
        work[2 * i + 1] = im[i];
    }
    if (forward != 0) {
        m_forwardEngine.fft(2 * m_size, -1, work, m_forwardIp.get(), m_forwardW.get());
        for (int i = 0; i < m_size; ++i) {
            re[i] = work[2 * i];
            im[i] = work[2 * i + 1];
        }
        return;
    }
    m_inverseEngine.fft(2 * m_size, 1, work, m_inverseIp.get(), m_inverseW.get());
    const double scale = 1.0 / m_size;
    for (int i = 0; i < m_size; ++i) {
        re[i] = static_cast<float>(work[2 * i] * scale);
        im[i] = static_cast<float>(work[2 * i + 1] * scale);
    }
}

void CFFTWrapper::MakeWindowTable(int n)
{
    m_windows.Build(n);
    m_currentWindow = m_windows.Select(3);
}

void CFFTWrapper::OperateWindow(float* x, int n) { MultiplyByWindow(x, m_currentWindow, n); }

void CFFTWrapper::SetWindowType(int type) { m_currentWindow = m_windows.Select(type); }

void CFFTWrapper::CalcAmplitudeSpectrum(float* re, float* im, int n) { AmplitudeSpectrum(re, im, n); }

void CFFTWrapper::CutDC(float* x, int n) { SubtractMean(x, n); }
