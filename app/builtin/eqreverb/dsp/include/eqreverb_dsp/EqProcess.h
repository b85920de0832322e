// The equaliser's signal path: input gain, high-pass and low-pass cuts, five
// sections in series and output gain, with peak meters. The units belong to
// the owner, which designs them; the engine only runs them.
#pragma once

#include "eqreverb_dsp/FilterSection.h"
#include "eqreverb_dsp/NativeBase.h"
#include "eqreverb_dsp/SlopeFilter.h"

class CTorvelEqProcess : public CTorvelNativeBase {
public:
    CTorvelEqProcess(CFilterSection* const sections[5], CSlopeFilter* const slopeFilters[2]);

    void ProcessMonoSample(double in, double* out) override;
    void ProcessStereoSample(double inL, double inR, double* outL, double* outR) override;

    // ProcessBlockStereoFloat replacing its output, with the same result bit
    // for bit; while no unit glides the block runs without per-sample calls.
    void ProcessStereoFloat(const float* inL, const float* inR, float* outL, float* outR, int n, bool bypass);

    struct Meters {
        double inL, inR, outL, outR;
    };
    // The peaks since the previous read.
    Meters ReadMeters();

    double inGainTarget = 1.0;
    double outGainTarget = 1.0;
    double InGain() const { return inGain_; }
    double OutGain() const { return outGain_; }

private:
    double RunChainGliding(double x);
    bool AnyGliding() const;
    void RunSteadyStereo(const float* inL, const float* inR, float* outL, float* outR, int n);

    CFilterSection* sections_[5];
    CSlopeFilter* highPass_;
    CSlopeFilter* lowPass_;
    double inGain_ = 1.0;
    double outGain_ = 1.0;
    float inPeakL_ = 0.0f;
    float inPeakR_ = 0.0f;
    float outPeakL_ = 0.0f;
    float outPeakR_ = 0.0f;
};
