#include "restoration/DeClickerProcessor.h"

#include "restoration/DeClickerDSP.h"
#include "restoration/DeClickerDefs.h"

DeClicker_AudioProcessor::DeClicker_AudioProcessor() : QVTAudioProcessor(new DeClicker_DSP, GetDeClickerDefs()) {}

// The effect's editor comes with its GUI; until then the host opens none.
juce::AudioProcessorEditor* DeClicker_AudioProcessor::createEditor()
{
    return nullptr;
}

bool DeClicker_AudioProcessor::IsEffectOff() const
{
    return CurrentNormalised(kDeClickerPopEnable) <= 0.5f && CurrentNormalised(kDeClickerClickEnable) <= 0.5f &&
           CurrentNormalised(kDeClickerCrackleEnable) <= 0.5f;
}
