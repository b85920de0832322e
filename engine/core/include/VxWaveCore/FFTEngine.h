// Radix-2 complex FFT on separate real and imaginary arrays, with the
// analysis windows the spectrum views apply before it.
#pragma once

#include <memory>

#include "VxWaveCore/AnalysisWindows.h"
#include "VxWaveCore/Export.h"

class VXWAVECORE_API CFFTEngine {
public:
    CFFTEngine();
    virtual ~CFFTEngine();
    // The tables belong to one engine.
    CFFTEngine(const CFFTEngine&) = delete;
    CFFTEngine& operator=(const CFFTEngine&) = delete;

    // positive 0 gives the forward transform (negative exponent).
    int MakeSinCosTable(int n, int positive);
    int MakeWindowTable(int n);
    void SetWindowType(int type);
    void OperateWindow(float* x, int n);
    // Tables must have been built for 2^log2n points; inverse only scales by 1/N.
    void CalcFFT(float* re, float* im, int log2n, int inverse);
    void CalcAmplitudeSpectrum(float* re, float* im, int n);
    void CutDC(float* x, int n);

private:
    void ReverseBit(float* values, int log2n);

    int m_tableSize = 0;
    std::unique_ptr<float[]> m_sinTable;
    std::unique_ptr<float[]> m_cosTable;
    std::unique_ptr<float[]> m_reorderBuffer;
    AnalysisWindows m_windows;
    const float* m_currentWindow = nullptr;
};
