// The equaliser's DSP object: it owns the five sections, the two cut
// filters and the engine over them, turns each parameter (in units) into
// unit settings and redesigns, and keeps both banks' values so that the
// bank switch restores the other bank as it was left.
#pragma once

#include "builtin/DSP.h"
#include "eqreverb/EQDefs.h"
#include "eqreverb_dsp/EqProcess.h"

#include <memory>

class EQ_DSP : public GruelDSP {
public:
    EQ_DSP();

    void Prepare(double sampleRate, int numChannels, int maxBlockSize) override;
    void Reset() override;
    void Process(float* const* channels, int numSamples) override;
    void SetParameter(int index, float value) override;
    // Input left, input right, output left, output right: the peaks since the previous read.
    void GetMeterData(float* values) override;

    bool BankAActive() const { return bankAActive_; }
    const CFilterSection& Section(int i) const { return sections_[i]; }
    const CSlopeFilter& SlopeFilter(int i) const { return slopeFilters_[i]; }
    const CTorvelEqProcess& Engine() const { return *engine_; }

private:
    void Apply(int k, float v);

    int channels_ = 0;
    double sampleRate_ = 0.0;
    bool bankAActive_ = true;
    float values_[kEQParameterCount] = {};
    CFilterSection sections_[5];
    CSlopeFilter slopeFilters_[2];
    std::unique_ptr<CTorvelEqProcess> engine_;
};

// The section overshoot from the 0..40 % parameter, and back.
double EQOvershootFromPercent(double v);
double EQPercentFromOvershoot(double overshoot);
