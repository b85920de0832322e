// The limiter's DSP object: it owns the limiter engine, turns the ten
// parameters into engine settings, reports the look-ahead as latency and
// produces the five meter values (input and output per channel, gain
// reduction in dB).
#pragma once

#include "builtin/DSP.h"
#include "eqreverb_dsp/DynNative.h"

#include <memory>

class Limiter_DSP : public GruelDSP {
public:
    Limiter_DSP();

    void Prepare(double sampleRate, int numChannels, int maxBlockSize) override;
    void Reset() override;
    void Process(float* const* channels, int numSamples) override;
    void SetParameter(int index, float value) override;
    void GetMeterData(float* values) override;
    int GetLatency() const override { return latencySamples_; }

    const CDynNative& Engine() const { return engine_; }

private:
    void UpdateAverageLevels(float* const* channels, int numSamples);

    CDynNative engine_;
    int channels_ = 0;
    int latencySamples_ = 20;
    float averageLevel_[2] = {};
    // Squares of a block per channel for the average meter; null when its
    // allocation failed.
    std::unique_ptr<float[]> scratch_;
    int scratchLength_ = 0;
    double inputGainDb_ = 0.0;
    double outputGainDb_ = 0.0;
    double gainReduction_ = 0.0;
};
