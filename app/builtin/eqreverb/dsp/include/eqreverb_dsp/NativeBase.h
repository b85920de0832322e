// The engine base of the built-in equaliser, limiter and reverb: blocks
// turned into per-sample calls with a host-bypass path, the rate multiple
// and parameter smoothing every engine uses, the alternating denormal
// offset, and the output quantiser with triangular dither.
#pragma once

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
        const int32_t noise1 = NextNoise();
        const int32_t noise2 = NextNoise();
        if (ditherOff)
            return;
        *l = ((ToFixed(*l) + roundingOffset_ + noise1) & wordMask_) * kFixedScale;
        *r = ((ToFixed(*r) + roundingOffset_ + noise2) & wordMask_) * kFixedScale;
    }
    void QuantiseMono(double* x)
    {
        const int32_t noise = NextNoise();
        if (ditherOff)
            return;
        *x = ((ToFixed(*x) + roundingOffset_ + noise) & wordMask_) * kFixedScale;
    }
    // The next count noise values, as count single steps would give them;
    // QuantiseWith then applies one as the quantisers above do.
    void NextNoises(int32_t* noise, int count);
    double QuantiseWith(double x, int32_t noise) const
    {
        return ditherOff ? x : ((ToFixed(x) + roundingOffset_ + noise) & wordMask_) * kFixedScale;
    }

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
    static uint32_t AdvanceNoise(uint32_t s) { return (s * 65539u) & 0x7FFFFFFFu; }
    static constexpr double kFixedScale = 1.0 / 536870912.0; // 2^-29

    static int32_t ToFixed(double x)
    {
        if (x >= 4.0)
            return 536870911;
        if (x <= -4.0)
            return -536870912;
        return static_cast<int32_t>(x * 536870911.0);
    }
    int32_t Noise(uint32_t a, uint32_t b) const
    {
        const auto sum = static_cast<int32_t>(static_cast<int64_t>(a) + b - 2147483648LL);
        return sum >> noiseShift_;
    }
    int32_t NextNoise()
    {
        noiseStateA_ = AdvanceNoise(noiseStateA_);
        noiseStateB_ = AdvanceNoise(noiseStateB_);
        return Noise(noiseStateA_, noiseStateB_);
    }

    uint32_t noiseStateA_ = 1;
    uint32_t noiseStateB_ = 5;
    int noiseShift_ = 25;
    int32_t roundingOffset_ = 32;
    int32_t wordMask_ = -64;
};
