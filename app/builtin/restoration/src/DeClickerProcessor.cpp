#include "restoration/DeClickerProcessor.h"

#include "restoration/DeClickerDSP.h"
#include "restoration/DeClickerDefs.h"
#include "restoration/gui/DeClickerEditor.h"

DeClicker_AudioProcessor::DeClicker_AudioProcessor() : QVTAudioProcessor(new DeClicker_DSP, GetDeClickerDefs()) {}

juce::AudioProcessorEditor* DeClicker_AudioProcessor::createEditor()
{
    return new DeClicker_AudioProcessorEditor(*this);
}

bool DeClicker_AudioProcessor::IsEffectOff() const
{
    return CurrentNormalised(kDeClickerPopEnable) <= 0.5f && CurrentNormalised(kDeClickerClickEnable) <= 0.5f &&
           CurrentNormalised(kDeClickerCrackleEnable) <= 0.5f;
}
