// One channel's buzz remover: the input delayed by five blocks is split by
// a spectral gate into loud (kept) and quiet parts; a recursive comb at the
// tracked period pulls the periodic part out of the quiet part, and that is
// subtracted, scaled by the attenuation.
#pragma once

#include "restoration/debuzz/LagRing.h"
#include "restoration/debuzz/SpectralFrame.h"

#include <cmath>
#include <vector>

class CBuzzChannel {
public:
    void Prepare(double fs, int N, int combInSize, int combOutSize, int historyBlocks);
    void Reset();
    // Clears the dry line too, for a bypass change.
    void ClearDry() { dry_.Clear(); }
    void Process(const float* block);
    double* Output() { return output_.data(); }

    void SetSensitivity(double percent);
    void SetAttenuation(double dB);
    void SetHighLimit(double kHz);
    void SetFeedback(double proportion);
    void SetEffectIn(bool on);

    bool bypass = false;
    double period = 882.0;
    double humPeak = 0.0;

    int Latency() const { return lookAhead_ + N_ + 1; }

private:
    double fs_ = 48000.01;
    int N_ = 0;
    int lookAhead_ = 0;
    int rampLen_ = 0;
    double powerScale_ = 0.0;
    double bandLowHz_ = 50.0;
    double bandHighHz_ = 1220.0;
    double highLimitKHz_ = 1.22;
    double attenuationGain_ = std::pow(10.0, -3.6);
    double sensitivity_ = 90.0;
    double quietThreshold_ = 0.0;
    double feedbackLow_ = 0.4, feedbackHigh_ = 0.7;
    double feedback_ = 0.4;
    bool effectIn_ = true;
    double effectInNow_ = 1.0;
    double lastX_ = 0.0, lastZ_ = 0.0;

    LagRing input_, dry_, combIn_, combOut_;
    CSpectralFrame frame_;
    std::vector<double> block_, delayed_, dryBlock_, gains_, loud_, quiet_, comb_, output_;
};
