// Forward and inverse complex FFT of one size behind separate real and
// imaginary arrays, with the analysis windows.
#pragma once

#include <memory>

#include "VxWaveCore/AnalysisWindows.h"
#include "VxWaveCore/Export.h"
#include "VxWaveCore/FFTEngineV2.h"

class VXWAVECORE_API CFFTWrapper {
public:
    CFFTWrapper();
    virtual ~CFFTWrapper();
    // The tables and work buffer belong to one wrapper.
    CFFTWrapper(const CFFTWrapper&) = delete;
    CFFTWrapper& operator=(const CFFTWrapper&) = delete;

    // n a power of two; leaves the rectangular window current.
    void Init(int n);
    // forward non-zero: X[k] = sum x[j] e^(-2 pi i jk/N); zero: the inverse, scaled by 1/N.
    void OperateFFT(float* re, float* im, int forward);
    void OperateWindow(float* x, int n);
    void SetWindowType(int type);
    void CalcAmplitudeSpectrum(float* re, float* im, int n);
    void CutDC(float* x, int n);

private:
    void MakeWindowTable(int n);

    int m_size = 0;
    int m_log2Size = 0;
    CFFTEngine_V2 m_forwardEngine;
    std::unique_ptr<int[]> m_forwardIp;
    std::unique_ptr<float[]> m_forwardW;
    CFFTEngine_V2 m_inverseEngine;
    std::unique_ptr<int[]> m_inverseIp;
    std::unique_ptr<float[]> m_inverseW;
    std::unique_ptr<float[]> m_work;
    AnalysisWindows m_windows;
    const float* m_currentWindow = nullptr;
};
