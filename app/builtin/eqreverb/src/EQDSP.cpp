#include "eqreverb/EQDSP.h"

#include <cmath>

double EQOvershootFromPercent(double v)
{
    const double x = v / 20.0 - 1.0;
    return x >= 0.0 ? 0.25 + 0.25 * x * x : 0.25 - 0.25 * x * x;
}

double EQPercentFromOvershoot(double overshoot)
{
    const double s = overshoot < 0.25 ? -1.0 : 1.0;
    return (s * std::sqrt(std::fabs(overshoot - 0.25) * 4.0) + 1.0) * 20.0;
}

namespace {

constexpr int kLowSection = 0;
constexpr int kMidSection = 2;
constexpr int kHighSection = 4;

double LinearGain(float db)
{
    return static_cast<float>(std::pow(10.0, db / 20.0));
}

} // namespace

EQ_DSP::EQ_DSP()
{
    const int types[][2] = {{kLowSection, 1}, {kMidSection, 5}, {kHighSection, 2}};
    for (const auto& t : types) {
        CFilterSection& s = sections_[t[0]];
        s.type = t[1];
        s.SetTypeDefaults();
        s.Design();
    }
    slopeFilters_[0].mode = 0;
    slopeFilters_[1].mode = CSlopeFilter::kLowPass;
    for (CSlopeFilter& f : slopeFilters_) {
        f.Design();
        f.Reset();
    }
    CFilterSection* sections[5] = {&sections_[0], &sections_[1], &sections_[2], &sections_[3], &sections_[4]};
    CSlopeFilter* slopes[2] = {&slopeFilters_[0], &slopeFilters_[1]};
    engine_ = std::make_unique<CTorvelEqProcess>(sections, slopes);
}

void EQ_DSP::Prepare(double sampleRate, int numChannels, int)
{
    if (sampleRate != sampleRate_) {
        sampleRate_ = sampleRate;
        engine_->SetSampleRate(static_cast<float>(sampleRate));
        for (CSlopeFilter& f : slopeFilters_) {
            f.SetSampleRate(sampleRate);
            f.Design();
        }
        for (CFilterSection& s : sections_) {
            s.SetSampleRate(sampleRate);
            s.Design();
        }
        Reset();
    }
    if (numChannels != channels_) {
        channels_ = numChannels;
        Reset();
    }
}

void EQ_DSP::Reset()
{
    for (CSlopeFilter& f : slopeFilters_)
        f.Reset();
    for (CFilterSection& s : sections_)
        s.Reset();
}

void EQ_DSP::Process(float* const* channels, int numSamples)
{
    if (channels_ == 1)
        engine_->ProcessBlockMonoFloat(channels[0], channels[0], numSamples, true, GetHostBypass());
    else if (channels_ == 2)
        engine_->ProcessStereoFloat(channels[0], channels[1], channels[0], channels[1], numSamples,
                                         GetHostBypass());
}

void EQ_DSP::SetParameter(int index, float value)
{
    if (index < 0 || index >= kEQParameterCount)
        return;
    values_[index] = value;
    if (index == kEQBankSelect) {
        const bool bankA = value <= 0.5f;
        if (bankA != bankAActive_) {
            bankAActive_ = bankA;
            const int first = bankA ? 1 : 1 + kEQBankSize;
            for (int i = first; i < first + kEQBankSize; ++i)
                SetParameter(i, values_[i]);
        }
        return;
    }
    const bool inBankA = index <= kEQBankSize;
    if (inBankA != bankAActive_)
        return;
    Apply(inBankA ? index : index - kEQBankSize, value);
}

void EQ_DSP::Apply(int k, float v)
{
    if (k >= kEQLowCutIn && k <= kEQHighCutFrequency) {
        // "LP" rows drive the high-pass cut, "HP" rows the low-pass cut.
        CSlopeFilter& f = slopeFilters_[k < kEQHighCutIn ? 0 : 1];
        switch ((k - kEQLowCutIn) % 3) {
        case 0: f.enabled = v > 0.5f; break;
        case 1: f.slope = static_cast<int>(v) * 6.0; break;
        default: f.frequency = v; break;
        }
        f.Design();
        return;
    }
    if (k == kEQInputGain) {
        engine_->inGainTarget = LinearGain(v);
        return;
    }
    if (k == kEQOutputGain) {
        engine_->outGainTarget = LinearGain(v);
        return;
    }
    enum class Setting { In, Shelf, Frequency, Q, Overshoot, Gain };
    struct Row {
        int k, section;
        Setting setting;
    };
    static constexpr Row kRows[] = {
        {kEQLowIn, kLowSection, Setting::In},         {kEQLowShelf, kLowSection, Setting::Shelf},
        {kEQLowFrequency, kLowSection, Setting::Frequency}, {kEQLowQ, kLowSection, Setting::Q},
        {kEQLowOvershoot, kLowSection, Setting::Overshoot}, {kEQLowGain, kLowSection, Setting::Gain},
        {kEQMidIn, kMidSection, Setting::In},         {kEQMidFrequency, kMidSection, Setting::Frequency},
        {kEQMidQ, kMidSection, Setting::Q},           {kEQMidGain, kMidSection, Setting::Gain},
        {kEQHighIn, kHighSection, Setting::In},       {kEQHighShelf, kHighSection, Setting::Shelf},
        {kEQHighFrequency, kHighSection, Setting::Frequency}, {kEQHighQ, kHighSection, Setting::Q},
        {kEQHighOvershoot, kHighSection, Setting::Overshoot}, {kEQHighGain, kHighSection, Setting::Gain},
    };
    // The EQ type and the rows of the absent sections reach nothing.
    for (const Row& r : kRows) {
        if (r.k != k)
            continue;
        CFilterSection& s = sections_[r.section];
        switch (r.setting) {
        case Setting::In: s.enabled = v > 0.5f; break;
        case Setting::Shelf: s.shelf = v > 0.5f; break;
        case Setting::Frequency: s.frequency = v; break;
        case Setting::Q: s.q = v; break;
        case Setting::Overshoot: s.overshoot = EQOvershootFromPercent(v); break;
        case Setting::Gain: s.gainDb = v; break;
        }
        s.Design();
        return;
    }
}

void EQ_DSP::GetMeterData(float* values)
{
    if (!values)
        return;
    const CTorvelEqProcess::Meters m = engine_->ReadMeters();
    values[0] = static_cast<float>(m.inL);
    values[1] = static_cast<float>(m.inR);
    values[2] = static_cast<float>(m.outL);
    values[3] = static_cast<float>(m.outR);
}
