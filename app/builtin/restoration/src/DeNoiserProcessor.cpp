#include "restoration/DeNoiserProcessor.h"

#include "restoration/DeNoiserDSP.h"
#include "restoration/DeNoiserDefs.h"

DeNoiser_AudioProcessor::DeNoiser_AudioProcessor() : QVTAudioProcessor(new DeNoiser_DSP, GetDeNoiserDefs()) {}

// The effect's editor comes with its GUI; until then the host opens none.
juce::AudioProcessorEditor* DeNoiser_AudioProcessor::createEditor()
{
    return nullptr;
}

bool DeNoiser_AudioProcessor::IsEffectOff() const
{
    return CurrentNormalised(kDeNoiserEffectIn) <= 0.5f;
}
