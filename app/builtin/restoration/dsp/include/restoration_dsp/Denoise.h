// The de-noise engine: per channel a noise profile learned by minimum
// statistics (Track) or held (Freeze), a gain per bin from the signal to
// profile ratio turned into a linear-phase filter whose output is the clean
// estimate, 18 dB less above the HF limit, and a glide between the aligned
// dry signal and the processed one for Effect In. Its delay is 11 frames;
// the base adds one more.
#pragma once

#include "restoration_dsp/BandStage.h"
#include "restoration_dsp/DenoiseChannel.h"
#include "restoration_dsp/RestoreDSPBase.h"
#include "restoration_dsp/SampleBuffer.h"
#include "vecprim/AlignedBuffer.h"

class CDenoise : public RestoreDSPBase {
public:
    CDenoise();
    ~CDenoise() override = default;

    void SetBypass(bool bypassed) override;
    void PrepareChannels(double sampleRate, int channels, int frameLength) override;
    int GetLatency() const override { return 11 * n_; }
    void Reset() override;
    void ProcessBlock(float* const* frames) override;
    double* const* GetOutputs() override { return outputs_; }

    void SetEffectIn(bool in) { effectInTarget_ = in ? 1 : 0; }
    void SetSensitivity(double db);
    void SetAttenuation(double db);
    void SetHFLimit(double hz);
    void SetTrack(bool track);
    void SetGainCurve(double db);
    void SetSmoothing(double percent);
    void SetWeightExponents(double lowRamp, double highTaper);
    void StopBandStage();
    void SetProfilesValid();
    void ClearLinkDisplay() { linkDisplay_[0] = linkDisplay_[1] = false; }

    // Null until the channels are prepared; right is null in mono.
    void GetDisplaySpectra(const double** left, const double** right) const;
    void GetDisplayProfiles(const double** left, const double** right) const;
    const DenoiseChannel& Channel(int c) const { return units_[c]; }
    int FrameLength() const { return n_; }
    int Bins() const { return n_ + 1; }
    bool IsPrepared() const { return prepared_; }
    double EffectInMix() const { return mix_; }
    // Frames processed since construction; tells a reader when the display arrays changed.
    long long FramesProcessed() const { return frames_; }

private:
    const double* DisplayProfile(int c) const;

    bool bypassed_ = false;
    int n_ = 0;
    int channels_ = 0;
    bool prepared_ = false;
    DenoiseChannel units_[2];
    double* outputs_[2] = {};
    BandStage bands_[2];
    vecprim::AlignedBuffer<double> work_[2];
    vecprim::AlignedBuffer<double> aligned_[2];
    CDelay alignment_;
    CDelay dry_;
    int effectInTarget_ = 1;
    double mix_ = 1.0;
    int rampLength_ = 0;
    bool linkDisplay_[2] = {};
    long long frames_ = 0;
};
