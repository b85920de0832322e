// The reverb's DSP object: it owns the reverb engine, configures its input
// equaliser and turns each of the 52 parameters (in units) into engine
// settings. Rates the engine's lines cannot hold pass the audio untouched.
#pragma once

#include "builtin/DSP.h"
#include "eqreverb_dsp/ReverbNative.h"

#include <memory>

class Reverb_DSP : public GruelDSP {
public:
    Reverb_DSP();

    void Prepare(double sampleRate, int numChannels, int maxBlockSize) override;
    void Reset() override;
    void Process(float* const* channels, int numSamples) override;
    void SetParameter(int index, float value) override;
    void GetMeterData(float* values) override;
    double GetMaxSampleRate() const override { return TorvelReverb::CTorvelReverbNative::kMaxSampleRate; }

    const TorvelReverb::CTorvelReverbNative& Engine() const { return *engine_; }
    bool RateAccepted() const { return rateAccepted_; }

private:
    void UpdateDirectScale();
    void SetEqualiser(int index, double x);

    int channels_ = 0;
    double sampleRate_ = 0.0;
    bool rateAccepted_ = false;
    float directScaleValue_ = 0.0f;
    bool directFollowsSize_ = false;
    // Three 4 MiB buffers: kept off the processor object.
    std::unique_ptr<TorvelReverb::CTorvelReverbNative> engine_;
};
