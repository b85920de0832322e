#include "restoration/DeNoiserProcessor.h"

#include "builtin/PassThroughDSP.h"
#include "restoration/DeNoiserDefs.h"

DeNoiser_AudioProcessor::DeNoiser_AudioProcessor() : QVTAudioProcessor(new PassThroughDSP, GetDeNoiserDefs()) {}

// The effect's editor comes with its GUI; until then the host opens none.
juce::AudioProcessorEditor* DeNoiser_AudioProcessor::createEditor()
{
    return nullptr;
}

bool DeNoiser_AudioProcessor::IsEffectOff() const
{
    return CurrentNormalised(kDeNoiserEffectIn) <= 0.5f;
}
