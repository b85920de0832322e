#include "eqreverb/EQProcessor.h"

#include "eqreverb/EQDSP.h"
#include "eqreverb/EQDefs.h"

EQ_AudioProcessor::EQ_AudioProcessor() : QVTAudioProcessor(new EQ_DSP, GetEQDefs()) {}

// The effect's editor comes with its GUI; until then the host opens none.
juce::AudioProcessorEditor* EQ_AudioProcessor::createEditor()
{
    return nullptr;
}

// The display prints kilohertz from 1000 Hz up; the label follows it.
juce::String EQ_AudioProcessor::getParameterLabel(int index) const
{
    const juce::String label = QVTAudioProcessor::getParameterLabel(index);
    if (label == "Hz" && CurrentValueInUnits(index) >= 1000.0f)
        return "kHz";
    return label;
}
