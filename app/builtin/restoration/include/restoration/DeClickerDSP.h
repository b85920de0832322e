// The de-clicker's DSP object: it owns the de-click engine and maps the
// effect's eight parameters onto it; the meters carry the levels and the
// three stages' activity.
#pragma once

#include "builtin/DSP.h"
#include "restoration/declick/Declick.h"

class DeClicker_DSP : public GruelDSP {
public:
    void Prepare(double sampleRate, int numChannels, int maxBlockSize) override;
    void Reset() override;
    void Process(float* const* channels, int numSamples) override;
    void SetHostBypass(bool bypassed) override;
    void SetParameter(int index, float value) override;
    // Input left/right, output left/right, pop, click, crackle.
    void GetMeterData(float* values) override;
    int GetLatency() const override { return engine_.GetReportedLatency(); }

    const CDeclick& Engine() const { return engine_; }

private:
    CDeclick engine_;
    bool popOn_ = false;
    bool clickOn_ = false;
    bool crackleOn_ = false;
};
