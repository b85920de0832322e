#include "restoration/DeBuzzerProcessor.h"

#include "restoration/DeBuzzerDSP.h"
#include "restoration/DeBuzzerDefs.h"

DeBuzzer_AudioProcessor::DeBuzzer_AudioProcessor() : QVTAudioProcessor(new DeBuzzer_DSP, GetDeBuzzerDefs()) {}

// The effect's editor comes with its GUI; until then the host opens none.
juce::AudioProcessorEditor* DeBuzzer_AudioProcessor::createEditor()
{
    return nullptr;
}

bool DeBuzzer_AudioProcessor::IsEffectOff() const
{
    return CurrentNormalised(kDeBuzzerEffectIn) <= 0.5f;
}
