#include "restoration_dsp/Denoise.h"

#include "restoration_dsp/RestoreMath.h"

#include <algorithm>
#include <cstring>

CDenoise::CDenoise() { Configure(44800.0, 1, 1024); }

void CDenoise::PrepareChannels(double sampleRate, int channels, int frameLength)
{
    outputs_[0] = outputs_[1] = nullptr;
    prepared_ = false;
    n_ = frameLength;
    channels_ = channels;
    bool ok = true;
    for (int c = 0; c < 2; ++c) {
        ok = units_[c].Prepare(sampleRate, frameLength) && ok;
        ok = bands_[c].Prepare(frameLength) && ok;
        ok = work_[c].Allocate(static_cast<size_t>(frameLength)) && ok;
        ok = aligned_[c].Allocate(static_cast<size_t>(frameLength)) && ok;
        units_[c].SetStereo(channels == 2);
    }
    const int lineDelay = units_[0].LineLength() - frameLength;
    const int dryDelay = lineDelay + bands_[0].Latency();
    ok = alignment_.Allocate(2 * lineDelay + 2 * frameLength, 2) && ok;
    ok = dry_.Allocate(2 * dryDelay + 2 * frameLength, 2) && ok;
    alignment_.SetDelay(lineDelay);
    dry_.SetDelay(dryDelay);
    // Without its arrays the engine outputs silence rather than touch them.
    if (!ok)
        return;
    outputs_[0] = units_[0].Removed();
    outputs_[1] = units_[1].Removed();
    prepared_ = true;
    Reset();
}

void CDenoise::Reset()
{
    for (int c = 0; c < channels_; ++c)
        units_[c].Reset();
}

void CDenoise::SetBypass(bool bypassed)
{
    bypassed_ = bypassed;
    for (DenoiseChannel& unit : units_)
        unit.SetBypass(bypassed);
    Reset();
}

void CDenoise::SetSensitivity(double db)
{
    for (DenoiseChannel& unit : units_)
        unit.Profile().SetSensitivityDb(db);
}

void CDenoise::SetAttenuation(double db)
{
    for (DenoiseChannel& unit : units_)
        unit.SetAttenuationDb(db);
}

void CDenoise::SetHFLimit(double hz)
{
    for (DenoiseChannel& unit : units_)
        unit.SetHFLimit(hz);
}

void CDenoise::SetTrack(bool track)
{
    for (DenoiseChannel& unit : units_)
        unit.Profile().SetTrack(track);
}

void CDenoise::SetGainCurve(double db)
{
    for (DenoiseChannel& unit : units_)
        unit.SetGainCurve(db);
}

void CDenoise::SetSmoothing(double percent)
{
    for (DenoiseChannel& unit : units_)
        unit.Profile().SetSmoothing(percent);
}

void CDenoise::SetWeightExponents(double lowRamp, double highTaper)
{
    for (DenoiseChannel& unit : units_)
        unit.Profile().SetWeightExponents(lowRamp, highTaper);
}

void CDenoise::StopBandStage()
{
    for (BandStage& band : bands_)
        band.Stop();
}

void CDenoise::SetProfilesValid()
{
    for (DenoiseChannel& unit : units_)
        unit.Profile().SetValid(true);
}

void CDenoise::ProcessBlock(float* const* frames)
{
    if (!prepared_)
        return;
    const double* dry[2] = {};
    for (int c = 0; c < channels_; ++c)
        dry[c] = dry_.Process(frames[c], n_, c);
    for (int c = 0; c < channels_; ++c) {
        double* work = work_[c].data();
        CopyFloatToDouble(frames[c], work, n_);
        bands_[c].Process(work, n_);
        const double* x = alignment_.Process(work, n_, c);
        if (x)
            std::memcpy(aligned_[c].data(), x, static_cast<size_t>(n_) * sizeof(double));
        units_[c].TakeFrame(work);
    }

    NoiseProfile& first = units_[0].Profile();
    const bool link = channels_ == 2 && !bypassed_ && first.IsValid() && first.IsTracking();
    if (link) {
        double* linked0 = first.Linked();
        double* linked1 = units_[1].Profile().Linked();
        const double* w0 = first.Weighted();
        const double* w1 = units_[1].Profile().Weighted();
        for (int j = 0; j < first.Bins(); ++j)
            linked0[j] = linked1[j] = std::min(w0[j], w1[j]);
    }
    for (int c = 0; c < channels_; ++c) {
        NoiseProfile& profile = units_[c].Profile();
        units_[c].Synthesise(link ? profile.Linked() : profile.Weighted());
    }

    // Effect In glides between the aligned dry signal and the processed one.
    const double target = effectInTarget_;
    rampLength_ = std::min(n_, static_cast<int>(GetSampleRate() * 0.02));
    const bool ramp = mix_ != target && rampLength_ > 0;
    for (int c = 0; c < channels_; ++c) {
        double* r = units_[c].Removed();
        const double* x = aligned_[c].data();
        const double* d = dry[c] ? dry[c] : x;
        for (int j = 0; j < n_; ++j) {
            const double h = ramp && j < rampLength_ ? mix_ + j * (target - mix_) / rampLength_ : target;
            r[j] = h * (x[j] - r[j]) + (1.0 - h) * d[j];
        }
    }
    mix_ = target;
    ++frames_;
}

const double* CDenoise::DisplayProfile(int c) const
{
    const DenoiseChannel& unit = units_[c];
    NoiseProfile& profile = const_cast<DenoiseChannel&>(unit).Profile();
    if (profile.IsValid() && profile.IsTracking() && channels_ == 2 && linkDisplay_[c])
        return profile.Linked();
    if (profile.IsValid())
        return profile.Weighted();
    return profile.Weights();
}

void CDenoise::GetDisplaySpectra(const double** left, const double** right) const
{
    *left = prepared_ ? units_[0].DisplaySpectrum() : nullptr;
    *right = prepared_ && channels_ == 2 ? units_[1].DisplaySpectrum() : nullptr;
}

void CDenoise::GetDisplayProfiles(const double** left, const double** right) const
{
    *left = prepared_ ? DisplayProfile(0) : nullptr;
    *right = prepared_ && channels_ == 2 ? DisplayProfile(1) : nullptr;
}
