// The de-buzz engine: two period trackers listen to the undelayed input,
// the clearer one tunes every channel's remover, and a test tone at the set
// frequency can be added to tune by ear.
#pragma once

#include "restoration/debuzz/BuzzChannel.h"
#include "restoration/debuzz/BuzzTracker.h"
#include "restoration_dsp/RestoreDSPBase.h"

#include <vector>

class CDebuzz : public RestoreDSPBase {
public:
    CDebuzz();

    void SetBypass(bool bypassed) override;
    // Input peaks, output peaks, hum content; the hum peaks are cleared.
    int GetLevels(float* levels) override;
    void PrepareChannels(double sampleRate, int channels, int frameLength) override;
    int GetLatency() const override { return channels_[0].Latency(); }
    void Reset() override;
    void ProcessBlock(float* const* frames) override;
    double* const* GetOutputs() override { return outputs_; }
    void ProcessOutputStereo(double left, double right, float* outLeft, float* outRight) override;
    void ProcessOutputMono(double sample, float* out) override;

    void SetEffectIn(double on);
    void SetFrequency(double hz);
    void SetToneFrequency(float hz);
    void SetToneOn(bool on);
    void SetToneLevel(double linear);
    void SetAttenuation(double dB);
    void SetSensitivity(double percent);
    void SetHoldMode(int mode);
    void SetSearchMode(int mode);
    void SetHighLimit(double kHz);
    void SetFeedback(double proportion);
    // The current tracker's confidence x 1000 (rounded) and the detected frequency in Hz.
    void GetTrackerReadout(float* confidence, float* frequency) const;

    const CBuzzTracker& Current() const { return *current_; }
    const CBuzzTracker& Primary() const { return primary_; }
    const CBuzzTracker& Secondary() const { return secondary_; }

private:
    void Prime(float* const* frames);
    double Tone(int channel);
    void AdvanceTone();

    bool bypassed_ = false;
    double frequency_ = 50.0;
    int block_ = 0;
    CBuzzTracker primary_{false};
    CBuzzTracker secondary_{true};
    CBuzzTracker* current_ = &primary_;
    CBuzzChannel channels_[2];
    double* outputs_[2] = {};
    std::vector<float> prime_;
    bool needsPriming_ = false;
    int holdMode_ = 0;
    double highLimitKHz_ = 1.22;
    bool toneOn_ = false;
    double toneLevel_ = 0.125;
    double toneLevelNow_ = 0.125, toneGateNow_ = 0.0;
    float toneFrequency_ = 50.0f;
    double tonePhase_[2][2] = {};
    double toneStep_[2] = {};
};
