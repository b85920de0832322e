#include "restoration/DeBuzzerDSP.h"

#include "restoration/DeBuzzerDefs.h"

#include <cmath>

namespace {

float Gain(float dB)
{
    return std::pow(10.0f, dB / 20.0f);
}

} // namespace

void DeBuzzer_DSP::Prepare(double sampleRate, int numChannels, int maxBlockSize)
{
    engine_.Configure(sampleRate, numChannels, maxBlockSize);
    engine_.SetFeedback(0.355);
    engine_.SetHighLimit(1.22);
}

void DeBuzzer_DSP::Reset()
{
    engine_.Reset();
    engine_.ClearLevels();
}

void DeBuzzer_DSP::Process(float* const* channels, int numSamples)
{
    if (engine_.GetNumChannels() == 1)
        engine_.ProcessMono(channels[0], channels[0], numSamples, GetHostBypass());
    else
        engine_.ProcessStereo(channels[0], channels[1], channels[0], channels[1], numSamples, GetHostBypass());
}

void DeBuzzer_DSP::SetHostBypass(bool bypassed)
{
    GruelDSP::SetHostBypass(bypassed);
    engine_.SetBypass(bypassed);
}

void DeBuzzer_DSP::ApplyMode(float value)
{
    freeze_ = value >= 0.5f;
    const int hold = fineAdjust_ || freeze_ ? 1 : 0;
    engine_.SetHoldMode(hold);
    engine_.SetSearchMode(hold);
}

void DeBuzzer_DSP::SetParameter(int index, float value)
{
    switch (index) {
    case kDeBuzzerInputTrim: engine_.SetInputGain(Gain(value)); break;
    case kDeBuzzerOutputTrim: engine_.SetOutputGain(Gain(value)); break;
    case kDeBuzzerEffectIn: engine_.SetEffectIn(value >= 0.5f ? 1.0 : 0.0); break;
    case kDeBuzzerFrequency:
        engine_.SetToneFrequency(value);
        engine_.SetFrequency(value);
        break;
    case kDeBuzzerFineAdjust:
        fineAdjust_ = value > 0.5f;
        ApplyMode(freeze_ ? 1.0f : 0.0f);
        break;
    case kDeBuzzerToneOn:
        if ((value >= 0.5f) != toneOn_) {
            toneOn_ = value >= 0.5f;
            engine_.SetToneOn(toneOn_);
        }
        break;
    case kDeBuzzerAttenuation: engine_.SetAttenuation(value); break;
    case kDeBuzzerSensitivity: engine_.SetSensitivity(value); break;
    case kDeBuzzerMode: ApplyMode(value); break;
    case kDeBuzzerToneLevel: engine_.SetToneLevel(Gain(value)); break;
    default: break;
    }
}

void DeBuzzer_DSP::GetMeterData(float* values)
{
    if (!values)
        return;
    engine_.GetLevels(values);
    engine_.ClearLevels();
}

const void* DeBuzzer_DSP::FetchPolledData(int)
{
    engine_.GetTrackerReadout(&readout_[0], &readout_[1]);
    return readout_;
}
