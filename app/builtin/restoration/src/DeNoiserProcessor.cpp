#include "restoration/DeNoiserProcessor.h"

#include "restoration/DeNoiserDSP.h"
#include "restoration/DeNoiserDefs.h"
#include "restoration/gui/DeNoiserEditor.h"

DeNoiser_AudioProcessor::DeNoiser_AudioProcessor() : QVTAudioProcessor(new DeNoiser_DSP, GetDeNoiserDefs()) {}

juce::AudioProcessorEditor* DeNoiser_AudioProcessor::createEditor()
{
    return new DeNoiser_AudioProcessorEditor(*this);
}

bool DeNoiser_AudioProcessor::IsEffectOff() const
{
    return CurrentNormalised(kDeNoiserEffectIn) <= 0.5f;
}
