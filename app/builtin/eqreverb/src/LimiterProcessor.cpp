#include "eqreverb/LimiterProcessor.h"

#include "eqreverb/LimiterDSP.h"
#include "eqreverb/LimiterDefs.h"
#include "eqreverb/gui/LimiterEditor.h"

Limiter_AudioProcessor::Limiter_AudioProcessor() : QVTAudioProcessor(new Limiter_DSP, GetLimiterDefs()) {}

juce::AudioProcessorEditor* Limiter_AudioProcessor::createEditor()
{
    return new Limiter_AudioProcessorEditor(*this);
}

bool Limiter_AudioProcessor::IsEffectOff() const
{
    return CurrentNormalised(kLimiterEffectIn) <= 0.5f;
}
