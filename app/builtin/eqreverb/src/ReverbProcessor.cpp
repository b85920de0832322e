#include "eqreverb/ReverbProcessor.h"

#include "builtin/PassThroughDSP.h"
#include "eqreverb/ReverbDefs.h"

Reverb_AudioProcessor::Reverb_AudioProcessor() : QVTAudioProcessor(new PassThroughDSP, GetReverbDefs()) {}

// The effect's editor comes with its GUI; until then the host opens none.
juce::AudioProcessorEditor* Reverb_AudioProcessor::createEditor()
{
    return nullptr;
}
