// One self-designing second-order section: peaking and shelving bands
// matched to an analogue prototype with a prescribed Nyquist gain, and
// 12 dB/octave cuts. It glides from its current coefficients to each new
// design so that parameter changes never click.
#pragma once

#include "eqreverb_dsp/BiquadStore.h"

class CFilterSection {
public:
    CFilterSection();

    void SetSampleRate(double fs);
    void SetTypeDefaults();
    void Design();
    void Reset();

    // slot 1..5 picks the output gain that makes the section's type unity.
    double ProcessSample(double x, int slot)
    {
        if (!active_ && glideCount_ < 0)
            return x;
        return eqreverb_dsp::RunStoredBiquad(current_, zPlain_, x) * OutputGain(slot);
    }
    double ProcessSampleGlide(double x, int slot)
    {
        if (!active_ && glideCount_ < 0)
            return x;
        const double y = eqreverb_dsp::RunStoredBiquad(current_, z_, x) * OutputGain(slot);
        if (glideCount_ >= 0)
            eqreverb_dsp::GlideStep(current_, target_, 5, glideCount_, glideStep_, denormalOffset_);
        return y;
    }

    bool Gliding() const { return glideCount_ >= 0; }
    // The stage a sample passes while nothing glides (none when inactive);
    // left is the plain path's state, right the gliding one's.
    int AppendStereoStage(eqreverb_dsp::StereoStage* stages, int slot)
    {
        if (!active_)
            return 0;
        *stages = {current_, &zPlain_, &z_, OutputGain(slot)};
        return 1;
    }

    bool enabled = false;
    bool shelf = false;
    int bandId = 0;
    int type = 0;
    int qMode = 1;
    double sampleRate = 48000.0;
    double frequency = 100.0;
    double gainDb = 0.0;
    double q = 0.5;
    double overshoot = 0.0;

    const double* Target() const { return target_; }
    const double* Current() const { return current_; }
    bool Active() const { return active_; }
    int GlideCount() const { return glideCount_; }
    int BlockLength() const { return blockLength_; }
    double Slope() const { return slope_; }
    // Slots are 1..5, fixed per section by its owner.
    static double OutputGain(int slot) { return kOutputGain[slot - 1]; }

private:
    static constexpr double kOutputGain[5] = {1.414213562, 1.414213562, 4.0, 5.0, 12.8};
    enum class BandKind { Band, LowBand, HighBand };
    void DesignBand(BandKind kind, double factor);
    bool DesignPeaking(BandKind kind, double prescale, double* c) const;
    void DesignLowShelf(double* c) const;
    void DesignHighShelf(double* c) const;
    void UpdateBlockLength();

    double target_[5] = {};
    double current_[5] = {};
    bool active_ = false;
    bool enabledAtDesign_ = false;
    int glideCount_ = -1;
    int blockLength_ = 512;
    double glideStep_ = 1.0 / 512.0;
    eqreverb_dsp::BiquadState z_;
    eqreverb_dsp::BiquadState zPlain_;
    double denormalOffset_ = 7e-15;
    double slope_ = 0.0;
};
