// The built-in live graphic equaliser: an input gain, fifteen peaking bands
// on fixed 2/3-octave centres and an output gain, mono or stereo.
#pragma once

#include "win32/mmreg.h"

#include <mutex>
#include <vector>

// One second-order peaking section of one channel.
class CEqualizerUnit {
public:
    // T seconds per sample, f centre Hz, Q, linear gain.
    void SetParams(float T, float f, float Q, float gain);
    // n >= 2 samples from in to out; state carries across calls.
    void Process(const float* in, float* out, int n);

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;

private:
    void Design();

    float T_ = 1.0f / 44100.0f, f_ = 1000.0f, Q_ = 3.0f, gain_ = 1.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
    std::mutex lock_;
};

class CGraphEQ {
public:
    static constexpr int kBands = 15;
    static const float kCentres[kBands];

    CGraphEQ();
    void SetFormat(const WAVEFORMATEX& format);
    // Disabled: copies both channels. produced = n.
    int Process(float* const* in, int n, float* const* out, int* produced);

    void SetEnabled(int on);
    int GetEnabled();
    // dB x 65536, unclamped.
    void SetInputGain(int value);
    int GetInputGain();
    void SetOutputGain(int value);
    int GetOutputGain();
    // dB x 65536, clamped to +-12 dB; 0 dB for a band above half the rate.
    void SetBandGain(int band, int value);
    int GetBandGain(int band);
    // Q x 65536, clamped to 1..20; 5 for a band above half the rate.
    void SetBandQ(int band, int value);
    int GetBandQ(int band);
    // The clip flag, cleared by the read.
    int ReadClipFlag();
    int GetClipThreshold();

private:
    bool Usable(int band) const;
    void Configure(int band);

    std::recursive_mutex lock_;
    float inputDb_ = 0.0f;
    float outputDb_ = 0.0f;
    double clipThreshold_ = 1.0;
    int enabled_ = 0;
    int clip_ = 0;
    WAVEFORMATEX format_{};
    std::vector<CEqualizerUnit> units_;
    bool built_ = false;
    float gainLeft_[kBands];
    float gainRight_[kBands];
    float qLeft_[kBands];
    float qRight_[kBands];
    std::vector<float> work_[4];
};
