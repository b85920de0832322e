#include "eqreverb/ReverbDSP.h"

#include "eqreverb/ReverbDefs.h"

#include <cmath>

namespace {

constexpr int kFirstEqRow = 27;
constexpr int kLastEqRow = 48;

} // namespace

Reverb_DSP::Reverb_DSP() : engine_(std::make_unique<TorvelReverb::CTorvelReverbNative>())
{
    const int types[5] = {1, 4, 5, 6, 2};
    for (int k = 0; k < 5; ++k) {
        CFilterSection& s = engine_->eqSections[k];
        s.bandId = k + 1;
        s.qMode = 1;
        s.type = types[k];
        s.Design();
    }
}

void Reverb_DSP::Prepare(double sampleRate, int numChannels, int)
{
    if (sampleRate == sampleRate_ && numChannels == channels_)
        return;
    sampleRate_ = sampleRate;
    channels_ = numChannels;
    rateAccepted_ = engine_->SetSampleRateReverb(sampleRate);
    Reset();
}

void Reverb_DSP::Reset()
{
    engine_->ResetReverb();
}

void Reverb_DSP::Process(float* const* channels, int numSamples)
{
    if (!rateAccepted_)
        return;
    if (channels_ == 1)
        engine_->ProcessBlockMonoFloat(channels[0], channels[0], numSamples, true, GetHostBypass());
    else if (channels_ == 2 && GetHostBypass())
        engine_->ProcessBlockStereoFloat(channels[0], channels[1], channels[0], channels[1], numSamples, true, true);
    else if (channels_ == 2)
        engine_->ProcessStereoFloat(channels[0], channels[1], channels[0], channels[1], numSamples);
}

void Reverb_DSP::UpdateDirectScale()
{
    const double v = directScaleValue_;
    engine_->SetDirectScale(directFollowsSize_ ? v : (v - 0.1) * 29.9 / 1.9 + 0.1);
}

void Reverb_DSP::SetEqualiser(int index, double x)
{
    // Rows 27..31 are section 1 (with its design row), then four rows per
    // section, and row 48 is section 5's design.
    CFilterSection* s;
    int field;
    if (index <= 31) {
        s = &engine_->eqSections[0];
        field = index - kFirstEqRow;
    } else if (index == kLastEqRow) {
        s = &engine_->eqSections[4];
        field = 4;
    } else {
        s = &engine_->eqSections[1 + (index - 32) / 4];
        field = (index - 32) % 4;
    }
    switch (field) {
    case 0: s->frequency = x; break;
    case 1: s->q = x; break;
    case 2: s->gainDb = x; break;
    case 3: s->enabled = x > 0.5; break;
    default: {
        const bool low = s == &engine_->eqSections[0];
        switch (static_cast<int>(x)) {
        case 1: s->type = low ? 1 : 2; s->shelf = false; break;
        case 2: s->type = low ? 7 : 8; s->shelf = false; break;
        case 3: s->type = low ? 1 : 2; s->shelf = true; break;
        default: break;
        }
        break;
    }
    }
    s->Design();
}

void Reverb_DSP::SetParameter(int index, float value)
{
    const double x = value;
    TorvelReverb::CTorvelReverbNative& e = *engine_;
    if (index >= kFirstEqRow && index <= kLastEqRow) {
        SetEqualiser(index, x);
        return;
    }
    switch (index) {
    case 0: e.SetInputGainDb(x); break;
    case 1: e.SetInputSpread((100.0 - x) * 0.01); break;
    case 2: e.SetInputHighPass(x * 0.004995 + 0.0005); break;
    case 3: e.SetRoomType(static_cast<int>(x)); break;
    case 4: e.SetShape(0.5 - x / 200.0); break;
    case 5: e.SetSize(x); break;
    case 6: e.SetCrossFeed(1.0 - x / 100.0); break;
    case 7: e.SetTapBalance(x / 100.0); break;
    case 8: e.SetErFeed(x / 100.0); break;
    case 9: e.SetErDiffusion(x / 100.0); break;
    case 10: e.SetErSign(x > 0.0 ? -1.0 : 1.0); break;
    case 11: e.SetErDamping(1.0 - x / 12.5); break;
    case 12: e.SetDecayTime(x); break;
    case 13: e.SetLateSize(x); break;
    case 14: e.SetLateDiffusion(x / 200.0); break;
    case 15: e.SetRateParameter(x / 100.0); break;
    case 16: e.SetModDepth(x / 100.0); break;
    case 17: e.SetLateDamping(1.0 - x / 12.5); break;
    case 18: e.SetOutputWidth(1.0 - (x - 50.0) / 50.0); break;
    case 19: e.SetEarlyLateBalance(x); break;
    case 20: e.SetErDirectBalance(x); break;
    case 21: e.SetErInputBalance(x); break;
    case 22: e.SetWetDry(x); break;
    case 23:
        directScaleValue_ = value;
        UpdateDirectScale();
        break;
    case 24: e.UnlockWetDry(); break;
    case 25:
        directFollowsSize_ = x > 0.5;
        e.SetDirectFollowsSize(directFollowsSize_);
        UpdateDirectScale();
        break;
    case kReverbMasterEnable: e.SetMasterEnable(x > 0.5); break;
    case kReverbPreDelay: e.SetPreDelayMs(static_cast<int>(x + 0.5)); break;
    case kReverbOutputTrim: e.SetOutputTrimDb(x); break;
    default: break;
    }
}

void Reverb_DSP::GetMeterData(float* values)
{
    if (!values)
        return;
    const TorvelReverb::CTorvelReverbNative::Meters m = engine_->ReadMeters();
    values[0] = static_cast<float>(m.inL);
    values[1] = static_cast<float>(m.inR);
    values[2] = static_cast<float>(m.outL);
    values[3] = static_cast<float>(m.outR);
}
