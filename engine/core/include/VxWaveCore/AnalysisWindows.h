// The four analysis windows the FFT classes offer, built for one length.
#pragma once

#include <memory>

struct AnalysisWindows {
    std::unique_ptr<float[]> hann;
    std::unique_ptr<float[]> hamming;
    std::unique_ptr<float[]> blackman;
    std::unique_ptr<float[]> rectangular;

    // Symmetric windows of n points; false when n < 1 or memory is short.
    bool Build(int n);
    void Release();
    // 0 Hann, 1 Hamming, 2 Blackman, anything else rectangular; null before Build.
    const float* Select(int type) const;
};

// Shared by both FFT classes, which export them under their own names.
void AmplitudeSpectrum(float* re, const float* im, int n);
void SubtractMean(float* x, int n);
void MultiplyByWindow(float* x, const float* window, int n);
