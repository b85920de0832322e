// The de-buzzer's DSP object: it owns the de-buzz engine, maps the ten
// parameters onto it and hands the tracker's readout to the editor.
#pragma once

#include "builtin/DSP.h"
#include "restoration/debuzz/Debuzz.h"

class DeBuzzer_DSP : public GruelDSP {
public:
    void Prepare(double sampleRate, int numChannels, int maxBlockSize) override;
    void Reset() override;
    void Process(float* const* channels, int numSamples) override;
    void SetHostBypass(bool bypassed) override;
    void SetParameter(int index, float value) override;
    // Input left/right, output left/right, hum content.
    void GetMeterData(float* values) override;
    int GetNumDataKinds() const override { return 1; }
    // Confidence index and detected frequency.
    const void* FetchPolledData(int kind) override;
    int GetLatency() const override { return engine_.GetReportedLatency(); }
    void SetSearchMode(int mode) override { engine_.SetSearchMode(mode); }

    const CDebuzz& Engine() const { return engine_; }

private:
    void ApplyMode(float value);

    CDebuzz engine_;
    bool fineAdjust_ = false;
    bool freeze_ = false;
    bool toneOn_ = false;
    float readout_[2] = {};
};
