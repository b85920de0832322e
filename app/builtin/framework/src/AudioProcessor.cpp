#include "builtin/AudioProcessor.h"

#include <algorithm>
#include <climits>

namespace {

// JUCE marks its index-based parameter calls deprecated; the built-in
// effects are index-based throughout, as the host sees them.
#define QA_JUCE_LEGACY(call)                                                                                           \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wdeprecated-declarations\"") call;              \
    _Pragma("GCC diagnostic pop")

enum UnitKind : int { kUnitDecibel = 3, kUnitHertz = 5, kUnitKilohertz = 6, kUnitMilliseconds = 7, kUnitSeconds = 8 };

} // namespace

GruelAudioProcessor::GruelAudioProcessor(Soup::IDSP_v1* dsp, Soup::IDefs& defs, const ManagerFactory& createManager)
    : AudioProcessor(BusesProperties()
                         .withInput("Input", juce::AudioChannelSet::stereo(), true)
                         .withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      dsp_(dsp), defs_(defs), count_(std::max(defs.GetNumParameters(), 0)), held_(static_cast<std::size_t>(count_)),
      changed_(static_cast<std::size_t>(count_)), queued_(static_cast<std::size_t>(count_)),
      queuedFlags_(static_cast<std::size_t>(count_))
{
    manager_ = createManager(*this, defs_);
    for (int i = 0; i < count_; ++i) {
        Soup::IParameter* parameter = defs_.GetParameter(i);
        manager_->Defaults().AddParameter(parameter->GetNormalisedValue(), parameter->GetValue());
    }
    manager_->ApplyDefaultsToAllPrograms();
    MarkAllChanged();
}

GruelAudioProcessor::~GruelAudioProcessor()
{
    manager_.reset();
    dsp_.reset();
}

void GruelAudioProcessor::MarkAllChanged()
{
    for (auto& flag : changed_)
        flag.store(true, std::memory_order_relaxed);
}

void GruelAudioProcessor::QueueForDSP(int index, float value)
{
    if (!InRange(index))
        return;
    queued_[static_cast<std::size_t>(index)].store(value, std::memory_order_relaxed);
    queuedFlags_[static_cast<std::size_t>(index)].store(true, std::memory_order_release);
    anyQueued_.store(true, std::memory_order_release);
}

void GruelAudioProcessor::DeliverQueuedParameters()
{
    if (!anyQueued_.exchange(false, std::memory_order_acq_rel))
        return;
    for (int i = 0; i < count_; ++i)
        if (queuedFlags_[static_cast<std::size_t>(i)].exchange(false, std::memory_order_acquire))
            dsp_->SetParameter(i, queued_[static_cast<std::size_t>(i)].load(std::memory_order_relaxed));
}

void GruelAudioProcessor::ReportLatency()
{
    const int latency = dsp_->GetLatency();
    if (latency != getLatencySamples())
        setLatencySamples(latency);
}

void GruelAudioProcessor::prepareToPlay(double sampleRate, int blockSize)
{
    dsp_->Prepare(sampleRate, getTotalNumOutputChannels(), blockSize);
    PushAllParametersToDSP();
    DeliverQueuedParameters();
    ReportLatency();
}

void GruelAudioProcessor::numChannelsChanged()
{
    const double rate = getSampleRate() > 44100.0 ? getSampleRate() : 44100.0;
    dsp_->Prepare(rate, std::max(getTotalNumOutputChannels(), 1), 1024);
    ReportLatency();
}

void GruelAudioProcessor::releaseResources()
{
    dsp_->Reset();
}

void GruelAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    if (hostBypass_) {
        hostBypass_ = false;
        dsp_->SetHostBypass(false);
    }
    DeliverQueuedParameters();
    ProcessThroughDSP(buffer, midi);
}

void GruelAudioProcessor::processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    if (!hostBypass_) {
        hostBypass_ = true;
        dsp_->SetHostBypass(true);
    }
    DeliverQueuedParameters();
    ProcessThroughDSP(buffer, midi);
}

void GruelAudioProcessor::ProcessThroughDSP(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int n = buffer.getNumSamples();
    buffer.setNotClear();
    dsp_->Process(buffer.getArrayOfWritePointers(), n);
    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        if (channel < buffer.getNumChannels())
            buffer.clear(channel, 0, n);
}

const juce::String GruelAudioProcessor::getInputChannelName(int index) const
{
    return juce::String(index + 1);
}

const juce::String GruelAudioProcessor::getOutputChannelName(int index) const
{
    return juce::String(index + 1);
}

int GruelAudioProcessor::getNumParameters()
{
    return defs_.GetNumParameters();
}

const juce::String GruelAudioProcessor::getParameterName(int index)
{
    Soup::IParameter* parameter = defs_.GetParameter(index);
    return parameter ? juce::String::fromUTF8(parameter->GetName()) : juce::String();
}

juce::String GruelAudioProcessor::getParameterName(int index, int maximumLength)
{
    return getParameterName(index).substring(0, maximumLength);
}

float GruelAudioProcessor::getParameter(int index)
{
    return manager_->CurrentProgram().GetNormalisedValue(index);
}

const juce::String GruelAudioProcessor::getParameterText(int index)
{
    Soup::IParameter* parameter = defs_.GetParameter(index);
    if (!parameter || !*parameter->GetName())
        return {};
    const float value = parameter->FromNormalised(manager_->CurrentProgram().GetNormalisedValue(index), false);
    char text[Soup::kDisplayTextBytes] = {};
    parameter->ValueToText(value, text);
    return juce::String::fromUTF8(text);
}

juce::String GruelAudioProcessor::getParameterText(int index, int maximumLength)
{
    return getParameterText(index).substring(0, maximumLength);
}

int GruelAudioProcessor::getParameterNumSteps(int index)
{
    Soup::IParameter* parameter = defs_.GetParameter(index);
    return parameter && parameter->IsDiscrete() ? parameter->GetSteps() : INT_MAX;
}

float GruelAudioProcessor::getParameterDefaultValue(int index)
{
    return manager_->Defaults().GetNormalisedValue(index);
}

juce::String GruelAudioProcessor::getParameterLabel(int index) const
{
    Soup::IParameter* parameter = defs_.GetParameter(index);
    if (!parameter || parameter->GetChoices())
        return {};
    return juce::String::fromUTF8(parameter->GetDisplayStrategy()->GetUnitText());
}

void GruelAudioProcessor::setParameter(int index, float normalised)
{
    if (InRange(index) && held_[static_cast<std::size_t>(index)].load(std::memory_order_acquire))
        return;
    StoreParameterFromNormalised(index, normalised);
}

bool GruelAudioProcessor::isParameterAutomatable(int index) const
{
    Soup::IParameter* parameter = defs_.GetParameter(index);
    return parameter && parameter->IsAutomatable();
}

void GruelAudioProcessor::beginParameterChangeGesture(int index)
{
    if (!InRange(index))
        return;
    held_[static_cast<std::size_t>(index)].store(true, std::memory_order_release);
    QA_JUCE_LEGACY(AudioProcessor::beginParameterChangeGesture(index))
}

void GruelAudioProcessor::endParameterChangeGesture(int index)
{
    if (!InRange(index))
        return;
    held_[static_cast<std::size_t>(index)].store(false, std::memory_order_release);
    QA_JUCE_LEGACY(AudioProcessor::endParameterChangeGesture(index))
}

int GruelAudioProcessor::getNumPrograms()
{
    return manager_->GetNumPrograms();
}

int GruelAudioProcessor::getCurrentProgram()
{
    return manager_->GetCurrentIndex();
}

void GruelAudioProcessor::setCurrentProgram(int index)
{
    manager_->SetCurrentIndex(index);
    MarkAllChanged();
    // The effect dialog's header picks programs by index: what the new
    // program shows is what the next block plays.
    PushAllParametersToDSP();
}

const juce::String GruelAudioProcessor::getProgramName(int index)
{
    return juce::String::fromUTF8(manager_->Program(index).GetName());
}

void GruelAudioProcessor::changeProgramName(int index, const juce::String& name)
{
    manager_->Program(index).SetName(name.toRawUTF8());
}

void GruelAudioProcessor::getStateInformation(juce::MemoryBlock& block)
{
    manager_->GetBankState(block);
}

void GruelAudioProcessor::getCurrentProgramStateInformation(juce::MemoryBlock& block)
{
    manager_->GetCurrentProgramState(block);
}

void GruelAudioProcessor::setStateInformation(const void* data, int size)
{
    manager_->SetBankState(data, size);
    PushAllParametersToDSP();
}

void GruelAudioProcessor::setCurrentProgramStateInformation(const void* data, int size)
{
    manager_->SetCurrentProgramState(data, size);
    PushAllParametersToDSP();
}

void GruelAudioProcessor::StoreParameterFromNormalised(int index, float normalised)
{
    Soup::IParameter* parameter = defs_.GetParameter(index);
    if (!parameter)
        return;
    const float value = parameter->FromNormalised(normalised, false);
    manager_->CurrentProgram().SetValue(index, normalised, value);
    QueueForDSP(index, value);
    changed_[static_cast<std::size_t>(index)].store(true, std::memory_order_release);
}

float GruelAudioProcessor::AdjustTypedValue(int index, float value)
{
    Soup::IParameter* parameter = defs_.GetParameter(index);
    if (!parameter)
        return value;
    const float lo = parameter->GetLowest();
    const float hi = parameter->GetHighest();
    switch (parameter->GetDisplayStrategy()->GetUnitKind()) {
    case kUnitDecibel:
        if (hi <= 0 && value > 0)
            value = -value;
        break;
    case kUnitHertz:
    case kUnitMilliseconds:
        if (value < lo && value * 1000 <= hi)
            value *= 1000;
        break;
    case kUnitKilohertz:
    case kUnitSeconds:
        if (value > hi && value * 0.001f >= lo)
            value *= 0.001f;
        break;
    default:
        break;
    }
    if (value < lo)
        return lo;
    return value > hi ? hi : value;
}

void GruelAudioProcessor::StoreParameterFromUnits(int index, float value)
{
    Soup::IParameter* parameter = defs_.GetParameter(index);
    if (!parameter)
        return;
    const float adjusted = AdjustTypedValue(index, value);
    manager_->CurrentProgram().SetValue(index, parameter->ToNormalised(adjusted, false), adjusted);
    QueueForDSP(index, adjusted);
    changed_[static_cast<std::size_t>(index)].store(true, std::memory_order_release);
}

void GruelAudioProcessor::SetParameterFromUnitsNotifying(int index, float value)
{
    Soup::IParameter* parameter = defs_.GetParameter(index);
    if (!parameter)
        return;
    const float normalised = parameter->ToNormalised(AdjustTypedValue(index, value), false);
    setParameter(index, normalised);
    sendParamChangeMessageToListeners(index, normalised);
}

void GruelAudioProcessor::PushAllParametersToDSP()
{
    for (int i = 0; i < count_; ++i)
        StoreParameterFromUnits(i, ParameterFromNormalised(i, getParameter(i)));
}

bool GruelAudioProcessor::TakeParameterChanged(int index)
{
    return InRange(index) && changed_[static_cast<std::size_t>(index)].exchange(false, std::memory_order_acq_rel);
}

float GruelAudioProcessor::CurrentNormalised(int index) const
{
    return InRange(index) ? manager_->CurrentProgram().GetNormalisedValue(index) : 0.0f;
}

float GruelAudioProcessor::CurrentValueInUnits(int index) const
{
    return InRange(index) ? manager_->CurrentProgram().GetValueInUnits(index) : 0.0f;
}

Soup::ILawStrategy* GruelAudioProcessor::GetLaw(int index)
{
    Soup::IParameter* parameter = defs_.GetParameter(index);
    return parameter ? parameter->GetLawStrategy() : nullptr;
}

Soup::IDisplayStrategy* GruelAudioProcessor::GetDisplay(int index)
{
    Soup::IParameter* parameter = defs_.GetParameter(index);
    return parameter ? parameter->GetDisplayStrategy() : nullptr;
}

void GruelAudioProcessor::GetMeterData(float* values)
{
    if (values)
        dsp_->GetMeterData(values);
}

const void* GruelAudioProcessor::FetchData(int kind)
{
    switch (dsp_->GetDataDelivery(kind)) {
    case 0:
        return dsp_->FetchPolledData(kind);
    case 1:
        return dsp_->FetchRequestedData(kind);
    default:
        return nullptr;
    }
}

std::string GruelAudioProcessor::GetParameterName(int index) const
{
    Soup::IParameter* parameter = defs_.GetParameter(index);
    return parameter ? juce::String::fromUTF8(parameter->GetName()).trim().toStdString() : std::string();
}

float GruelAudioProcessor::ParameterToNormalised(int index, float units) const
{
    Soup::IParameter* parameter = defs_.GetParameter(index);
    return parameter ? parameter->ToNormalised(units, false) : 0.0f;
}

float GruelAudioProcessor::ParameterFromNormalised(int index, float normalised) const
{
    Soup::IParameter* parameter = defs_.GetParameter(index);
    return parameter ? parameter->FromNormalised(normalised, false) : 0.0f;
}

QVTAudioProcessor::QVTAudioProcessor(Soup::IDSP_v1* dsp, Soup::IDefs& defs)
    : GruelAudioProcessor(dsp, defs, [](const Soup::IPresetOwner& owner, Soup::IDefs& definitions) {
          return std::make_unique<QVTProgramManager>(owner, definitions, definitions.GetNumPrograms());
      })
{
}
