#include "eqreverb/ReverbProcessor.h"

#include "eqreverb/ReverbDSP.h"
#include "eqreverb/ReverbDefs.h"

Reverb_AudioProcessor::Reverb_AudioProcessor() : QVTAudioProcessor(new Reverb_DSP, GetReverbDefs()) {}

// The effect's editor comes with its GUI; until then the host opens none.
juce::AudioProcessorEditor* Reverb_AudioProcessor::createEditor()
{
    return nullptr;
}
