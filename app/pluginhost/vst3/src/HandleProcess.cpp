// The handle's processing set-up: bus activation and the map from the host's
// flat channel pointers onto the buses, the process data's fixed parts, the
// changes that cross to the controller, and restart requests.
#include "vst3host/VSTHandle.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;

namespace {

bool BusInfoOf(Vst::IComponent* component, Vst::MediaType media, Vst::BusDirection direction, int32 index,
               Vst::BusInfo* info)
{
    return component->getBusInfo(media, direction, index, *info) == kResultOk;
}

bool DefaultActive(const Vst::BusInfo& info)
{
    return (info.flags & Vst::BusInfo::kDefaultActive) != 0;
}

uint64_t Bit(int32 bus)
{
    return bus >= 0 && bus < 64 ? uint64_t{1} << bus : 0;
}

} // namespace

bool VSTHandle::SetupProcessing()
{
    if (!processor_)
        return false;
    Vst::ProcessSetup setup{Vst::kRealtime, sampleSize_, maxBlock_, static_cast<double>(sampleRate_)};
    return processor_->setupProcessing(setup) == kResultOk;
}

void VSTHandle::SetSampleRate(float rate)
{
    if (processing_ || rate == sampleRate_)
        return;
    sampleRate_ = rate;
    PlanProcessData();
    SetupProcessing();
}

void VSTHandle::SetBlockSize(int32_t frames)
{
    if (processing_ || frames == maxBlock_ || frames <= 0)
        return;
    maxBlock_ = frames;
    PrepareBuffers();
    SetupProcessing();
}

void VSTHandle::SetProcessPrecision(int32_t precision)
{
    const int32_t wanted =
        precision == 1 && processor_ && processor_->canProcessSampleSize(Vst::kSample64) == kResultOk ? Vst::kSample64
                                                                                                       : Vst::kSample32;
    if (wanted == sampleSize_)
        return;
    const bool wasProcessing = processing_;
    StopProcessing();
    sampleSize_ = wanted;
    active64_ = wanted == Vst::kSample64;
    PrepareBuffers();
    SetupProcessing();
    if (wasProcessing)
        StartProcessing();
}

void VSTHandle::PrepareBuffers()
{
    TakeBuffersBack();
    buffers_.Prepare(component_, maxBlock_, sampleSize_);
    BuildRoutes();
    PlanProcessData();
}

void VSTHandle::PlanProcessData()
{
    Vst::ProcessData& data = buffers_.data;
    data.inputEvents = hasEventInput_ ? &inputEvents_ : nullptr;
    data.outputEvents = hasEventOutput_ ? &outputEvents_ : nullptr;
    data.inputParameterChanges = &inputChanges_;
    data.outputParameterChanges = &outputChanges_;
    ownContext_.sampleRate = sampleRate_;
    data.processContext = processContext_ ? processContext_ : &ownContext_;
}

void VSTHandle::SetProcessContext(Vst::ProcessContext* context)
{
    processContext_ = context;
    PlanProcessData();
}

void VSTHandle::Resume()
{
    chunk_.clear();
    if (component_)
        component_->setActive(true);
    active_ = true;
    effect_.initialDelay = GetLatencySamples();
}

void VSTHandle::Suspend()
{
    StopProcessing();
    if (component_ && active_)
        component_->setActive(false);
    active_ = false;
}

intptr_t VSTHandle::StartProcessing()
{
    if (processor_ && !processing_) {
        processing_ = true;
        processor_->setProcessing(true);
    }
    return 0;
}

intptr_t VSTHandle::StopProcessing()
{
    // The next block starts processing again.
    readyFrames_ = -1;
    if (processor_ && processing_) {
        processor_->setProcessing(false);
        processing_ = false;
    }
    return 0;
}

int32_t VSTHandle::GetLatencySamples()
{
    return processor_ ? static_cast<int32_t>(processor_->getLatencySamples()) : 0;
}

void VSTHandle::SetupBusesAndEvents()
{
    if (!component_)
        return;
    if (std::strstr(classInfo_.subCategories, "Instrument"))
        instrument_ = true;
    FindMainOutputBus();
    ConfigureBuses();
    PrepareBuffers();
    hasEventInput_ = component_->getBusCount(Vst::kEvent, Vst::kInput) > 0;
    hasEventOutput_ = component_->getBusCount(Vst::kEvent, Vst::kOutput) > 0;
    inputEvents_.Reserve(hasEventInput_ ? Vst3EventList::kRoom : 0);
    outputEvents_.Reserve(hasEventOutput_ ? Vst3EventList::kRoom : 0);
    PlanProcessData();
    if (hasEventOutput_ && !outputBuffer_) {
        outputBuffer_ = std::make_unique<Vst3OutputEventBuffer>();
        outputSlots_.assign(Vst3OutputEventBuffer::kSlots, {});
        for (int i = 0; i < Vst3OutputEventBuffer::kSlots; ++i)
            outputBuffer_->events[i] = reinterpret_cast<VstEvent*>(outputSlots_[static_cast<size_t>(i)].data());
    } else if (!hasEventOutput_) {
        outputBuffer_.reset();
        outputSlots_.clear();
    }
}

void VSTHandle::FindMainOutputBus()
{
    const int32 count = component_->getBusCount(Vst::kAudio, Vst::kOutput);
    for (int32 i = 0; i < count; ++i) {
        Vst::BusInfo info{};
        if (BusInfoOf(component_, Vst::kAudio, Vst::kOutput, i, &info) && info.busType == Vst::kMain) {
            mainOutputMask_ = Bit(i);
            return;
        }
    }
}

void VSTHandle::ConfigureBuses()
{
    if (!component_)
        return;
    outputPins_.clear();
    hasAuxInput_ = false;
    if (instrument_)
        ConfigureInstrumentBuses();
    else
        ConfigureEffectBuses();
    BuildMidiMapping();
    effect_.numInputs = inputChannels_;
    effect_.numOutputs = outputChannels_;
    BuildRoutes();
}

void VSTHandle::ConfigureInstrumentBuses()
{
    totalMainOutputChannels_ = 0;
    const int32 outputs = component_->getBusCount(Vst::kAudio, Vst::kOutput);
    for (int32 i = 0; i < outputs; ++i) {
        Vst::BusInfo info{};
        if (!BusInfoOf(component_, Vst::kAudio, Vst::kOutput, i, &info))
            continue;
        if (info.busType == Vst::kMain)
            totalMainOutputChannels_ += info.channelCount;
        if (info.busType == Vst::kMain && (mainOutputMask_ & Bit(i)) != 0) {
            for (int32 c = 0; c < info.channelCount; ++c)
                outputPins_.emplace_back(i, c);
            component_->activateBus(Vst::kAudio, Vst::kOutput, i, true);
        } else {
            component_->activateBus(Vst::kAudio, Vst::kOutput, i, false);
        }
    }
    outputChannels_ = static_cast<int32_t>(outputPins_.size());
    inputChannels_ = 0;
    const int32 inputs = component_->getBusCount(Vst::kAudio, Vst::kInput);
    for (int32 i = 0; i < inputs; ++i) {
        Vst::BusInfo info{};
        if (!BusInfoOf(component_, Vst::kAudio, Vst::kInput, i, &info))
            continue;
        if (info.busType == Vst::kMain && inputChannels_ == 0) {
            component_->activateBus(Vst::kAudio, Vst::kInput, i, true);
            mainInputMask_ = (mainInputMask_ == ~uint64_t{0} ? 0 : mainInputMask_) | Bit(i);
            inputChannels_ = info.channelCount;
        } else if (DefaultActive(info)) {
            component_->activateBus(Vst::kAudio, Vst::kInput, i, false);
        }
    }
    sideChainChannels_ = 0;
}

void VSTHandle::ConfigureEffectBuses()
{
    const int32 inputs = component_->getBusCount(Vst::kAudio, Vst::kInput);
    const int32 outputs = component_->getBusCount(Vst::kAudio, Vst::kOutput);
    std::vector<Vst::SpeakerArrangement> in(static_cast<size_t>(std::max(inputs, 0)), Vst::SpeakerArr::kStereo);
    std::vector<Vst::SpeakerArrangement> out(static_cast<size_t>(std::max(outputs, 0)), Vst::SpeakerArr::kStereo);
    if (processor_)
        processor_->setBusArrangements(in.data(), inputs, out.data(), outputs);

    outputChannels_ = 0;
    for (int32 i = 0; i < outputs; ++i) {
        Vst::BusInfo info{};
        if (!BusInfoOf(component_, Vst::kAudio, Vst::kOutput, i, &info))
            continue;
        if (info.busType == Vst::kMain && outputChannels_ < 2) {
            if ((mainOutputMask_ & Bit(i)) != 0) {
                component_->activateBus(Vst::kAudio, Vst::kOutput, i, true);
                outputChannels_ += info.channelCount;
            }
        } else if (DefaultActive(info)) {
            component_->activateBus(Vst::kAudio, Vst::kOutput, i, false);
        }
    }

    inputChannels_ = 0;
    sideChainChannels_ = 0;
    sideChainMask_ = ~uint64_t{0};
    for (int32 i = 0; i < inputs; ++i) {
        Vst::BusInfo info{};
        if (!BusInfoOf(component_, Vst::kAudio, Vst::kInput, i, &info))
            continue;
        if (info.busType == Vst::kMain) {
            if (inputChannels_ == 0) {
                component_->activateBus(Vst::kAudio, Vst::kInput, i, true);
                mainInputMask_ = (mainInputMask_ == ~uint64_t{0} ? 0 : mainInputMask_) | Bit(i);
                inputChannels_ += info.channelCount;
            } else if (DefaultActive(info)) {
                component_->activateBus(Vst::kAudio, Vst::kInput, i, false);
            }
        } else if (info.busType == Vst::kAux) {
            hasAuxInput_ = true;
            if (!sideChainEnabled_ || sideChainMask_ != ~uint64_t{0}) {
                component_->activateBus(Vst::kAudio, Vst::kInput, i, false);
            } else {
                sideChainMask_ = Bit(i);
                component_->activateBus(Vst::kAudio, Vst::kInput, i, true);
                inputChannels_ += info.channelCount;
                sideChainChannels_ = info.channelCount;
            }
        } else if (DefaultActive(info)) {
            component_->activateBus(Vst::kAudio, Vst::kInput, i, false);
        }
    }
}

void VSTHandle::BuildMidiMapping()
{
    midiTables_.clear();
    const int32 buses = component_->getBusCount(Vst::kEvent, Vst::kInput);
    for (int32 b = 0; b < buses; ++b) {
        Vst::BusInfo info{};
        if (BusInfoOf(component_, Vst::kEvent, Vst::kInput, b, &info) && DefaultActive(info))
            component_->activateBus(Vst::kEvent, Vst::kInput, b, true);
        std::vector<Vst::ParamID> table(16 * 130, Vst::kNoParamId);
        for (int16 channel = 0; midiMapping_ && channel < 16; ++channel)
            for (int16 cc = 0; cc < 130; ++cc) {
                Vst::ParamID id = Vst::kNoParamId;
                if (midiMapping_->getMidiControllerAssignment(b, channel, cc, id) == kResultOk)
                    table[static_cast<size_t>(channel * 130 + cc)] = id;
            }
        midiTables_.push_back(std::move(table));
    }
}

bool VSTHandle::SetSideChainEnabled(int32_t enabled)
{
    if (!component_)
        return false;
    sideChainEnabled_ = enabled;
    ConfigureBuses();
    return true;
}

void VSTHandle::BuildRoutes()
{
    TakeBuffersBack();
    plannedFrames_ = -1;
    inputRoutes_.clear();
    outputRoutes_.clear();
    if (sampleSize_ != Vst::kSample32)
        return;
    // The host's input pointers: the main pair at 0 and 1, the side-chain
    // pair at 2 and 3 when one is active, further channels from 4 with a
    // side-chain or from 0 without one; one pointer per input channel.
    const bool sideChain = sideChainMask_ != ~uint64_t{0};
    int32_t mainNext = 0;
    int32_t furtherNext = sideChain ? 4 : 0;
    const auto input = [this](int32_t bus, int32_t channel, int32_t from) {
        inputRoutes_.push_back({from < inputChannels_ ? from : -1, buffers_.inputSlot(bus, channel),
                                buffers_.ownInput(bus, channel), nullptr, false});
    };
    for (int32_t b = 0; b < buffers_.inputBusCount(); ++b) {
        const int32_t channels = buffers_.input(b).numChannels;
        const uint64_t bit = Bit(b);
        if (mainInputMask_ != ~uint64_t{0} && (mainInputMask_ & bit) != 0) {
            for (int32 c = 0; c < channels; ++c)
                input(b, c, instrument_ || c < 2 ? mainNext++ : furtherNext++);
        } else if (sideChain && (sideChainMask_ & bit) != 0) {
            for (int32 c = 0; c < channels; ++c)
                input(b, c, c < 2 ? 2 + c : furtherNext++);
        }
    }
    // Each channel of the main output buses goes to the next host pointer.
    int32_t next = 0;
    for (int32_t b = 0; b < buffers_.outputBusCount(); ++b) {
        if ((mainOutputMask_ & Bit(b)) == 0)
            continue;
        Vst::AudioBusBuffers& bus = buffers_.output(b);
        for (int32 c = 0; c < bus.numChannels; ++c, ++next)
            outputRoutes_.push_back({next < std::max(outputChannels_, 2) ? next : -1, buffers_.outputSlot(b, c),
                                     buffers_.ownOutput(b, c), nullptr, false});
    }
}

void VSTHandle::onTimer()
{
    if (!controller_)
        return;
    Vst3ParamChange change{};
    while (fromProcessor_.Next(&change))
        controller_->setParamNormalized(change.id, change.value);
    while (toController_.Next(&change))
        controller_->setParamNormalized(change.id, change.value);
}

tresult PLUGIN_API VSTHandle::restartComponent(int32 flags)
{
    if (loaded_ == 0)
        return kResultFalse;
    if (flags & Vst::kIoChanged)
        SetupBusesAndEvents();
    if (flags & Vst::kMidiCCAssignmentChanged)
        BuildMidiMapping();
    if (flags & Vst::kLatencyChanged)
        effect_.initialDelay = GetLatencySamples();
    const int32 known = Vst::kIoChanged | Vst::kParamValuesChanged | Vst::kParamTitlesChanged | Vst::kLatencyChanged |
                        Vst::kMidiCCAssignmentChanged;
    return (flags & known) != 0 ? kResultOk : kResultFalse;
}
