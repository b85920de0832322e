// The de-click engine: pops, clicks and crackle found as bursts in the
// prediction error of short AR models and repaired by AR interpolation, one
// unit per channel, on the restoration base's frames.
#pragma once

#include "restoration/declick/DeclickChannel.h"
#include "restoration_dsp/RestoreDSPBase.h"

class CDeclick : public RestoreDSPBase {
public:
    CDeclick();

    void SetBypass(bool bypassed) override;
    void PrepareChannels(double sampleRate, int channels, int frameLength) override;
    int GetLatency() const override { return units_[0].Latency(); }
    void Reset() override;
    void ProcessBlock(float* const* frames) override;
    double* const* GetOutputs() override { return outputs_; }
    void ProcessOutputStereo(double left, double right, float* outLeft, float* outRight) override;
    void ProcessOutputMono(double sample, float* out) override;

    // Pop, click and crackle activity 0..1; reading clears the counts.
    void ReadActivityMeters(float* pop, float* click, float* crackle);

    // Sensitivities s (per cent) through the stage laws, for both channels.
    void SetPopRatio(double s);
    void SetClickRatio(double s);
    void SetCrackleRatio(double s);
    void SetPopThreshold(double s);
    void SetClickThreshold(double s);
    void SetCrackleThreshold(double s);
    void SetPopOn(bool on);
    void SetClickOn(bool on);
    void SetCrackleOn(bool on);

    const DeclickChannel& Unit(int channel) const { return units_[channel]; }

private:
    int block_ = 0;
    double* outputs_[2] = {};
    DeclickChannel units_[2];
};
