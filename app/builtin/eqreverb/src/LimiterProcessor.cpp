#include "eqreverb/LimiterProcessor.h"

#include "eqreverb/LimiterDSP.h"
#include "eqreverb/LimiterDefs.h"

Limiter_AudioProcessor::Limiter_AudioProcessor() : QVTAudioProcessor(new Limiter_DSP, GetLimiterDefs()) {}

// The effect's editor comes with its GUI; until then the host opens none.
juce::AudioProcessorEditor* Limiter_AudioProcessor::createEditor()
{
    return nullptr;
}

bool Limiter_AudioProcessor::IsEffectOff() const
{
    return CurrentNormalised(kLimiterEffectIn) <= 0.5f;
}
