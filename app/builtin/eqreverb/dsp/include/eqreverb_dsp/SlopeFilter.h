// A Butterworth high- or low-pass cut of 6 to 36 dB/octave as three stored
// biquads in series, gliding to each new design.
#pragma once

#include "eqreverb_dsp/BiquadStore.h"

class CSlopeFilter {
public:
    static constexpr int kLowPass = 1;

    CSlopeFilter();

    void SetSampleRate(double fs) { sampleRate = fs; }
    void Design();
    void Reset();

    double ProcessSample(double x)
    {
        if (!enabled && glideCount_ < 0)
            return x;
        return Run(plain_, x);
    }
    double ProcessSampleGlide(double x)
    {
        if (!enabled && glideCount_ < 0)
            return x;
        const double y = Run(gliding_, x);
        if (glideCount_ >= 0)
            eqreverb_dsp::GlideStep(current_, target_, 15, glideCount_, glideStep_, denormalOffset_);
        return y;
    }

    bool Gliding() const { return glideCount_ >= 0; }
    // The stages a sample passes while nothing glides (none when switched
    // off); left is the plain path's state, right the gliding one's.
    int AppendStereoStages(eqreverb_dsp::StereoStage* stages);

    bool enabled = false;
    int mode = 0; // kLowPass, or any other value for high-pass
    double sampleRate = 48000.0;
    double frequency = 100.0;
    double slope = 0.0;

    const double* Target() const { return target_; }
    const double* Current() const { return current_; }
    int GlideCount() const { return glideCount_; }
    int GlideLength() const { return glideLength_; }

private:
    double Run(eqreverb_dsp::BiquadState* states, double x) const
    {
        using eqreverb_dsp::RunStoredBiquad;
        const bool highPass = mode != kLowPass;
        double y = RunStoredBiquad(current_, states[0], x);
        if (highPass)
            y *= 2.0;
        y = RunStoredBiquad(current_ + 5, states[1], y);
        y = RunStoredBiquad(current_ + 10, states[2], y);
        return highPass ? 2.0 * y : y;
    }

    bool enabledAtDesign_ = false;
    double slopeAtDesign_ = 0.0;
    int glideCount_ = -1;
    int glideLength_ = 2048;
    double denormalOffset_ = 7e-15;
    double glideStep_ = 1.0 / 2048.0;
    double target_[15] = {};
    double current_[15] = {};
    eqreverb_dsp::BiquadState plain_[3];
    eqreverb_dsp::BiquadState gliding_[3];
};
