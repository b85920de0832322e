#include "restoration/debuzz/Debuzz.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

} // namespace

CDebuzz::CDebuzz()
{
    primary_.SetNominalFrequency(frequency_);
    secondary_.SetNominalFrequency(frequency_);
    Configure(44800, 1, 1024);
}

void CDebuzz::SetBypass(bool bypassed)
{
    bypassed_ = bypassed;
    for (auto& channel : channels_) {
        if (channel.bypass != bypassed)
            channel.ClearDry();
        channel.bypass = bypassed;
    }
    Reset();
}

int CDebuzz::GetLevels(float* levels)
{
    RestoreDSPBase::GetLevels(levels);
    const int n = std::clamp(GetNumChannels(), 1, 2);
    double hum = 0.0;
    for (int c = 0; c < n; ++c)
        hum += channels_[c].humPeak;
    for (auto& channel : channels_)
        channel.humPeak = 0.0;
    levels[4] = static_cast<float>(hum / n);
    return 5;
}

void CDebuzz::PrepareChannels(double sampleRate, int, int frameLength)
{
    block_ = frameLength;
    primary_.SetSecondary(false);
    secondary_.SetSecondary(true);
    for (CBuzzTracker* tracker : {&primary_, &secondary_}) {
        tracker->Rebuild(sampleRate, frameLength, false);
        tracker->SetNominalFrequency(frequency_);
    }
    for (int c = 0; c < 2; ++c) {
        channels_[c].Prepare(sampleRate, frameLength, primary_.WhitenedRingSize(), primary_.CandidateRingSize(),
                             CBuzzTracker::kHistoryBlocks);
        outputs_[c] = channels_[c].Output();
    }
    prime_.assign(static_cast<size_t>(frameLength), 0.0f);
    current_ = &primary_;
    Reset();
    needsPriming_ = true;
    SetHighLimit(highLimitKHz_);
    SetToneFrequency(toneFrequency_);
}

void CDebuzz::Reset()
{
    primary_.Reset();
    secondary_.Reset();
    for (auto& channel : channels_)
        channel.Reset();
}

void CDebuzz::ProcessBlock(float* const* frames)
{
    const int channels = std::clamp(GetNumChannels(), 1, 2);
    if (!bypassed_) {
        primary_.Process(frames, channels);
        secondary_.Process(frames, channels);
        const long q = std::lround(1000.0 * current_->Confidence()) + 10;
        if (std::lround(1000.0 * primary_.Confidence()) > q)
            current_ = &primary_;
        else if (std::lround(1000.0 * secondary_.Confidence()) > q)
            current_ = &secondary_;
        for (auto& channel : channels_)
            channel.period = current_->PeriodOut();
    }
    if (needsPriming_) {
        needsPriming_ = false;
        Prime(frames);
    }
    for (int c = 0; c < channels; ++c)
        channels_[c].Process(frames[c]);
}

// Delay lines and combs start filled with the block's own first period
// repeated, so the first output is not the comb's slow rise.
void CDebuzz::Prime(float* const* frames)
{
    const int N = block_;
    const double P = current_->NominalPeriod() / current_->OctaveFactor();
    int L = static_cast<int>(std::lround(P));
    bool halving = false;
    if (N < L) {
        L = static_cast<int>(std::lround(P / 2.0));
        halving = true;
    }
    L = std::clamp(L, 1, N);
    const int total = 10 * N;
    const int first = (L - total % L) % L;
    const int wraps = (first + total) / L;
    const int channels = std::clamp(GetNumChannels(), 1, 2);
    for (int c = 0; c < channels; ++c) {
        const float* in = frames[c];
        int j = first;
        // The flip is chosen so the extension meets the block unflipped.
        bool flip = halving && (wraps % 2 == 1);
        for (int b = 0; b < 10; ++b) {
            for (int i = 0; i < N; ++i) {
                prime_[static_cast<size_t>(i)] = flip ? -in[j] : in[j];
                if (++j >= L) {
                    j = 0;
                    if (halving)
                        flip = !flip;
                }
            }
            channels_[c].Process(prime_.data());
        }
    }
}

double CDebuzz::Tone(int channel)
{
    const double value =
        toneLevelNow_ * toneGateNow_ * (std::sin(tonePhase_[channel][0]) + 0.25 * std::sin(tonePhase_[channel][1]));
    for (int h = 0; h < 2; ++h) {
        tonePhase_[channel][h] += toneStep_[h];
        if (tonePhase_[channel][h] >= kTwoPi)
            tonePhase_[channel][h] -= kTwoPi;
    }
    return value;
}

void CDebuzz::AdvanceTone()
{
    const double coefficient = 1.0 / (256.0 * RateMultiplier(GetSampleRate()));
    toneGateNow_ += ((toneOn_ ? 1.0 : 0.0) - toneGateNow_) * coefficient;
    toneLevelNow_ += (toneLevel_ - toneLevelNow_) * coefficient;
}

void CDebuzz::ProcessOutputStereo(double left, double right, float* outLeft, float* outRight)
{
    if (toneGateNow_ > 1e-9 || toneOn_) {
        left += Tone(0);
        right += Tone(1);
        AdvanceTone();
    }
    RestoreDSPBase::ProcessOutputStereo(left, right, outLeft, outRight);
}

void CDebuzz::ProcessOutputMono(double sample, float* out)
{
    if (toneGateNow_ > 1e-9 || toneOn_) {
        sample += Tone(0);
        AdvanceTone();
    }
    RestoreDSPBase::ProcessOutputMono(sample, out);
}

void CDebuzz::SetEffectIn(double on)
{
    for (auto& channel : channels_)
        channel.SetEffectIn(on > 0.5);
}

void CDebuzz::SetFrequency(double hz)
{
    primary_.SetNominalFrequency(hz);
    secondary_.SetNominalFrequency(hz);
    frequency_ = hz;
}

void CDebuzz::SetToneFrequency(float hz)
{
    toneFrequency_ = hz;
    const double fs = GetSampleRate() > 0 ? GetSampleRate() : 44100.0;
    toneStep_[0] = kTwoPi * hz / fs;
    toneStep_[1] = hz < fs / 4 ? 2.0 * toneStep_[0] : 0.0;
}

void CDebuzz::SetToneOn(bool on)
{
    toneOn_ = on;
}

void CDebuzz::SetToneLevel(double linear)
{
    toneLevel_ = linear;
}

void CDebuzz::SetAttenuation(double dB)
{
    for (auto& channel : channels_)
        channel.SetAttenuation(dB);
}

void CDebuzz::SetSensitivity(double percent)
{
    for (auto& channel : channels_)
        channel.SetSensitivity(percent);
}

void CDebuzz::SetHoldMode(int mode)
{
    holdMode_ = mode;
    primary_.SetHeld(mode == 1);
    secondary_.SetHeld(mode == 1);
}

void CDebuzz::SetSearchMode(int mode)
{
    primary_.SetSearchWidth(mode);
    secondary_.SetSearchWidth(mode);
}

void CDebuzz::SetHighLimit(double kHz)
{
    highLimitKHz_ = kHz;
    primary_.SetWhitenTop(kHz);
    secondary_.SetWhitenTop(kHz);
    for (auto& channel : channels_)
        channel.SetHighLimit(kHz);
}

void CDebuzz::SetFeedback(double proportion)
{
    for (auto& channel : channels_)
        channel.SetFeedback(proportion);
}

void CDebuzz::GetTrackerReadout(float* confidence, float* frequency) const
{
    const CBuzzTracker& t = *current_;
    *confidence = static_cast<float>(std::lround(t.Confidence() * 1000.0));
    const double period = holdMode_ == 1 ? t.Estimate() : t.PeriodNow();
    *frequency = static_cast<float>(t.OctaveFactor() * GetSampleRate() / period);
}
