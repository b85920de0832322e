#include "eqreverb/EQProcessor.h"

#include "eqreverb/EQDSP.h"
#include "eqreverb/EQDefs.h"
#include "eqreverb/gui/EQEditor.h"

EQ_AudioProcessor::EQ_AudioProcessor() : QVTAudioProcessor(new EQ_DSP, GetEQDefs()) {}

juce::AudioProcessorEditor* EQ_AudioProcessor::createEditor()
{
    return new EQ_AudioProcessorEditor(*this);
}

// The display prints kilohertz from 1000 Hz up; the label follows it.
juce::String EQ_AudioProcessor::getParameterLabel(int index) const
{
    const juce::String label = QVTAudioProcessor::getParameterLabel(index);
    if (label == "Hz" && CurrentValueInUnits(index) >= 1000.0f)
        return "kHz";
    return label;
}
