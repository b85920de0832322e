#include "eqreverb/ReverbProcessor.h"

#include "builtin/gui/GuiPreferences.h"
#include "eqreverb/ReverbDSP.h"
#include "eqreverb/ReverbDefs.h"
#include "eqreverb/ReverbFactoryPresets.h"
#include "eqreverb/gui/ReverbEditor.h"

namespace {

constexpr int kStoredRows = reverb_presets::kStoredRows;

} // namespace

Reverb_AudioProcessor::Reverb_AudioProcessor() : Reverb_AudioProcessor(new Reverb_DSP) {}

Reverb_AudioProcessor::Reverb_AudioProcessor(Reverb_DSP* dsp) : QVTAudioProcessor(dsp, GetReverbDefs()), dsp_(dsp)
{
    presets_.AddListener(this);
    for (const reverb_presets::FactoryBank& source : reverb_presets::FactoryBanks()) {
        ReverbPresetBank bank(source.name);
        for (const reverb_presets::FactoryPreset& p : source.presets)
            bank.AddPreset({p.name, p.block});
        presets_.AddBank(bank);
    }
    constructing_ = false;
}

Reverb_AudioProcessor::~Reverb_AudioProcessor()
{
    stopTimer();
}

juce::AudioProcessorEditor* Reverb_AudioProcessor::createEditor()
{
    return new Reverb_AudioProcessorEditor(*this, presets_);
}

void Reverb_AudioProcessor::DeferPush()
{
    parametersChanged_.exchange(1);
    startTimer(100);
}

void Reverb_AudioProcessor::setStateInformation(const void* data, int size)
{
    GetProgramManager().SetBankState(data, size);
    DeferPush();
}

void Reverb_AudioProcessor::setCurrentProgramStateInformation(const void* data, int size)
{
    GetProgramManager().SetCurrentProgramState(data, size);
    DeferPush();
}

void Reverb_AudioProcessor::ProcessThroughDSP(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    int expected = 1;
    if (parametersChanged_.load() == 1 && parametersChanged_.compare_exchange_strong(expected, 0)) {
        PushAllParametersToDSP();
        dsp_->Reset();
    }
    QVTAudioProcessor::ProcessThroughDSP(buffer, midi);
}

void Reverb_AudioProcessor::timerCallback()
{
    int expected = 1;
    if (parametersChanged_.load() == 1 && parametersChanged_.compare_exchange_strong(expected, 0))
        PushAllParametersToDSP();
    stopTimer();
}

void Reverb_AudioProcessor::PresetChanged(const ReverbPresetBank&, const ReverbFactoryPreset& preset)
{
    const bool wetDryLocked = !constructing_ && GetSharedGuiPreferences().getBoolValue("IsReverbWetDryLocked", false);
    const float wetDry = CurrentNormalised(kReverbWetDry);
    GruelProgramManager& manager = GetProgramManager();
    // The factory blocks are the program's own data in the legacy layout but
    // without the tag that the legacy reader asks of blocks from outside, so
    // they are read here: the stored name, then rows 0..48, each snapped
    // through its law with both forms stored.
    GruelProgram& program = manager.CurrentProgram();
    program.SetName(reverb_presets::BlockName(preset.block).c_str());
    const std::vector<float> stored = reverb_presets::BlockValues(preset.block);
    for (int i = 0; i < kStoredRows; ++i) {
        if (wetDryLocked && i == kReverbWetDry)
            continue;
        const float units = ParameterFromNormalised(i, stored[static_cast<size_t>(i)]);
        program.SetValue(i, ParameterToNormalised(i, units), units);
    }
    if (wetDryLocked)
        setParameter(kReverbWetDry, wetDry);
    DeferPush();
    manager.Defaults().CopyFrom(program);
    updateHostDisplay();
}
