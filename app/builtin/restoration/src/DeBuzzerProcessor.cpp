#include "restoration/DeBuzzerProcessor.h"

#include "builtin/gui/GuiPreferences.h"
#include "restoration/DeBuzzerDSP.h"
#include "restoration/DeBuzzerDefs.h"
#include "restoration/gui/DeBuzzerEditor.h"

DeBuzzer_AudioProcessor::DeBuzzer_AudioProcessor() : QVTAudioProcessor(new DeBuzzer_DSP, GetDeBuzzerDefs())
{
    ApplyPreferredDefault();
    // Nothing has set the Frequency yet, so the instance starts at the preferred default.
    StoreParameterFromUnits(kDeBuzzerFrequency, PreferredDefaultFrequency());
    AddGuiPreferencesListener(this);
}

DeBuzzer_AudioProcessor::~DeBuzzer_AudioProcessor()
{
    RemoveGuiPreferencesListener(this);
}

juce::AudioProcessorEditor* DeBuzzer_AudioProcessor::createEditor()
{
    return new DeBuzzer_AudioProcessorEditor(*this);
}

bool DeBuzzer_AudioProcessor::IsEffectOff() const
{
    return CurrentNormalised(kDeBuzzerEffectIn) <= 0.5f;
}

float DeBuzzer_AudioProcessor::PreferredDefaultFrequency()
{
    const float current = GetProgramManager().Defaults().GetValueInUnits(kDeBuzzerFrequency);
    return static_cast<float>(GetGuiPreferenceDouble("DefaultFrequencyHz", current));
}

void DeBuzzer_AudioProcessor::ApplyPreferredDefault()
{
    const float hz = PreferredDefaultFrequency();
    GetProgramManager().Defaults().SetValue(kDeBuzzerFrequency, ParameterToNormalised(kDeBuzzerFrequency, hz), hz);
}
