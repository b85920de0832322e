// The engine base of the built-in equaliser, limiter and reverb: blocks
// turned into per-sample calls with a host-bypass path, the rate multiple
// and parameter smoothing every engine uses, the alternating denormal
// offset, and the output quantiser with triangular dither.
#pragma once

#include "eqreverb_dsp/Dither.h"
#include "eqreverb_dsp/LaneRuns.h"

#include <cstdint>

// m = int(fs / 48000 + 0.5), at least 1.
int RateMultiple(double fs);

class CTorvelNativeBase {
public:
    CTorvelNativeBase();
    virtual ~CTorvelNativeBase() = default;

    virtual void ProcessMonoSample(double in, double* out) = 0;
    virtual void ProcessStereoSample(double inL, double inR, double* outL, double* outR) = 0;
    virtual void BypassStereoSample(double inL, double inR, double* outL, double* outR);
    virtual void BypassMonoSample(double in, double* out);

    void ProcessBlockMono(const double* in, double* out, int n, bool replace, bool bypass);
    void ProcessBlockMonoFloat(const float* in, float* out, int n, bool replace, bool bypass);
    void ProcessBlockStereo(const double* inL, const double* inR, double* outL, double* outR, int n,
                            bool replace, bool bypass);
    void ProcessBlockStereoFloat(const float* inL, const float* inR, float* outL, float* outR, int n,
                                 bool replace, bool bypass);

    virtual void AfterMonoSample() {}
    virtual void AfterStereoSample() {}
    virtual void SetSampleRate(float fs);

    // Non-zero: 16-bit word; zero: 24-bit.
    void SetDitherWordLength(int bits);
    // Inline: the limiter runs them for every sample.
    void QuantiseStereo(double* l, double* r)
    {
        const int32_t noise1 = dither::NextNoise(dither_);
        const int32_t noise2 = dither::NextNoise(dither_);
        if (ditherOff)
            return;
        *l = dither::Quantise(*l, noise1, dither_);
        *r = dither::Quantise(*r, noise2, dither_);
    }
    void QuantiseMono(double* x)
    {
        const int32_t noise = dither::NextNoise(dither_);
        if (ditherOff)
            return;
        *x = dither::Quantise(*x, noise, dither_);
    }
    // QuantiseStereo on each pair of n, in runs of that build.
    void QuantiseStereoRun(double* l, double* r, int n, const laneruns::Set& runs = laneruns::Chosen());

    // One step of a smoothed parameter towards its target.
    void Smooth(double& value, double target) const
    {
        value += (target - value + denormalOffset) * smoothingCoefficient;
    }

    float SampleRate() const { return sampleRate; }
    double SmoothingCoefficient() const { return smoothingCoefficient; }
    double DenormalOffset() const { return denormalOffset; }
    bool ditherOff = false;

protected:
    double lastInputL = 0.0;
    double lastInputR = 0.0;
    double sampleOutL = 0.0;
    double sampleOutR = 0.0;
    float sampleRate = 48000.0f;
    double smoothingCoefficient = 1.0 / 256.0;
    double smoothingLength = 256.0;
    double denormalOffset = 7e-15;

private:
    DitherState dither_;
};
