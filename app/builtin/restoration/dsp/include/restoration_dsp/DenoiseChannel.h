// One channel of the de-noiser: the analysis of each frame into power
// spectra and minimum statistics, and the synthesis of the frame's gain
// curve into a linear-phase filter whose output is the clean estimate.
#pragma once

#include "restoration_dsp/FftSetup.h"
#include "restoration_dsp/NoiseProfile.h"
#include "restoration_dsp/SampleRing.h"
#include "vecprim/AlignedBuffer.h"

class DenoiseChannel {
public:
    static constexpr int kInputFrames = 10;
    static constexpr int kHistory = 9;
    // 18 dB down above the HF limit.
    static constexpr double kAboveHfLimitGain = 0.12589254117941673;

    // False when the arrays cannot be had (the channel then stays unprepared).
    bool Prepare(double sampleRate, int n);
    // Zeroes every history; the profiles only while tracking (a frozen one survives).
    void Reset();
    bool IsPrepared() const { return prepared_; }

    // The newest frame (N samples): ring, reference and analysis.
    void TakeFrame(const double* frame);
    // The removed component of the frame being output, from the given profile.
    void Synthesise(const double* profile);

    void SetBypass(bool bypassed);
    void SetStereo(bool stereo) { stereo_ = stereo; }
    void SetAttenuationDb(double db);
    void SetHFLimit(double hz);
    void SetGainCurve(double db);

    NoiseProfile& Profile() { return profile_; }
    const NoiseProfile& Profile() const { return profile_; }
    double* Removed() { return removed_.data(); }
    const double* Reference() const { return reference_.data(); }
    // The power spectrum of the frame being output (the oldest two-frame average).
    const double* DisplaySpectrum() const { return averages_[kHistory - 1]; }
    // The last synthesised gain spectrum (B bins, real and imaginary interleaved)
    // and the smoothed signal power it came from.
    const double* Gains() const { return gains_.data(); }
    const double* SmoothedPower() const { return smoothedPower_.data(); }
    const double* ThresholdWeights() const { return thresholdWeights_.data(); }
    const double* FloorShape() const { return floorShape_.data(); }
    double HFLimit() const { return hfLimit_; }
    double AttenuationGain() const { return attenuation_; }
    int LineLength() const { return lineLength_; }
    bool IsBypassed() const { return bypassed_; }
    bool IsStereo() const { return stereo_; }

private:
    void Analyse(const double* frame);

    bool prepared_ = false;
    double sampleRate_ = 0.0;
    int n_ = 0;
    int fftSize_ = 0;
    int bins_ = 0;
    int lineLength_ = 0;
    SampleRing ring_;
    bool bypassed_ = false;
    bool stereo_ = false;
    double attenuation_ = 1.0;
    double k_ = 2.0;
    double invK_ = 0.5;
    double p_ = 0.8;
    double invOnePlusP_ = 5.0 / 9.0;
    double pOverOnePlusP_ = 4.0 / 9.0;
    double hfLimit_ = 1000.0;
    FftSetup fft_;
    vecprim::AlignedBuffer<double> analysis_;
    vecprim::AlignedBuffer<double> analysisWindow_;
    double powerScale_ = 0.0;
    vecprim::AlignedBuffer<double> synthesisWindow_;
    vecprim::AlignedBuffer<double> inputStore_;
    vecprim::AlignedBuffer<double> averageStore_;
    vecprim::AlignedBuffer<double> meanStore_;
    double* inputs_[kInputFrames] = {};
    double* averages_[kHistory] = {};
    double* means_[kHistory] = {};
    vecprim::AlignedBuffer<double> spectrum_;
    vecprim::AlignedBuffer<double> power_;
    vecprim::AlignedBuffer<double> previousPower_;
    vecprim::AlignedBuffer<double> convolution_;
    vecprim::AlignedBuffer<double> previousConvolution_;
    vecprim::AlignedBuffer<double> minimum_;
    vecprim::AlignedBuffer<double> smoothedPower_;
    vecprim::AlignedBuffer<double> gains_;
    vecprim::AlignedBuffer<double> kernel_;
    vecprim::AlignedBuffer<double> kernelSpectrum_;
    vecprim::AlignedBuffer<double> thresholdWeights_;
    vecprim::AlignedBuffer<double> floorShape_;
    vecprim::AlignedBuffer<double> removed_;
    vecprim::AlignedBuffer<double> reference_;
    NoiseProfile profile_;
};
