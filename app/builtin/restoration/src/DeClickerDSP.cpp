#include "restoration/DeClickerDSP.h"

#include "restoration/DeClickerDefs.h"

#include <cmath>

void DeClicker_DSP::Prepare(double sampleRate, int numChannels, int maxBlockSize)
{
    engine_.Configure(sampleRate, numChannels, maxBlockSize);
    // The detection thresholds are fixed; the sensitivities move the acceptance ratios.
    engine_.SetPopThreshold(10);
    engine_.SetClickThreshold(30);
    engine_.SetCrackleThreshold(30);
}

void DeClicker_DSP::Reset()
{
    engine_.Reset();
    engine_.ClearLevels();
}

void DeClicker_DSP::Process(float* const* channels, int numSamples)
{
    if (engine_.GetNumChannels() == 1)
        engine_.ProcessMono(channels[0], channels[0], numSamples, GetHostBypass());
    else
        engine_.ProcessStereo(channels[0], channels[1], channels[0], channels[1], numSamples, GetHostBypass());
}

void DeClicker_DSP::SetHostBypass(bool bypassed)
{
    GruelDSP::SetHostBypass(bypassed);
    engine_.SetBypass(bypassed);
}

void DeClicker_DSP::SetParameter(int index, float value)
{
    const double v = value;
    const bool on = v > 0.5;
    switch (index) {
    case kDeClickerInputTrim: engine_.SetInputGain(static_cast<float>(std::pow(10.0, v / 20.0))); break;
    case kDeClickerOutputTrim: engine_.SetOutputGain(static_cast<float>(std::pow(10.0, v / 20.0))); break;
    case kDeClickerPopEnable:
        popOn_ = on;
        engine_.SetPopOn(on);
        break;
    case kDeClickerPopSensitivity:
        engine_.SetPopRatio(30.0 * std::sqrt(v / 100.0));
        engine_.SetPopOn(v > 0.0 && popOn_);
        break;
    case kDeClickerClickEnable:
        clickOn_ = on;
        engine_.SetClickOn(on);
        break;
    case kDeClickerClickSensitivity:
        engine_.SetClickRatio(v);
        engine_.SetClickOn(v > 0.0 && clickOn_);
        break;
    case kDeClickerCrackleEnable:
        crackleOn_ = on;
        engine_.SetCrackleOn(on);
        break;
    case kDeClickerCrackleSensitivity:
        engine_.SetCrackleRatio(v);
        engine_.SetCrackleOn(v > 0.0 && crackleOn_);
        break;
    default: break;
    }
}

void DeClicker_DSP::GetMeterData(float* values)
{
    if (!values)
        return;
    engine_.GetLevels(values);
    engine_.ReadActivityMeters(values + 4, values + 5, values + 6);
    engine_.ClearLevels();
}
