// Buffers of every audio bus, made once per set-up.
#include "vst3host/Vst3ProcessBuffers.h"

using namespace Steinberg;

void Vst3ProcessBuffers::MakeBuses(Vst::IComponent* component, Vst::BusDirection direction,
                                   std::vector<Vst::AudioBusBuffers>* buses, std::vector<std::vector<void*>>* own,
                                   std::vector<std::vector<void*>>* live)
{
    const int32 count = component->getBusCount(Vst::kAudio, direction);
    buses->assign(static_cast<size_t>(count > 0 ? count : 0), Vst::AudioBusBuffers());
    own->assign(buses->size(), {});
    live->assign(buses->size(), {});
    for (int32 bus = 0; bus < count; ++bus) {
        Vst::BusInfo info{};
        const int32 channels = component->getBusInfo(Vst::kAudio, direction, bus, info) == kResultOk ? info.channelCount : 0;
        auto& list = (*own)[static_cast<size_t>(bus)];
        for (int32 c = 0; c < channels; ++c) {
            storage_.emplace_back(static_cast<size_t>(maxBlock_), 0.0);
            list.push_back(storage_.back().data());
        }
        auto& handed = (*live)[static_cast<size_t>(bus)];
        handed = list;
        Vst::AudioBusBuffers& buffers = (*buses)[static_cast<size_t>(bus)];
        buffers.numChannels = channels;
        buffers.silenceFlags = 0;
        if (sampleSize_ == Vst::kSample64)
            buffers.channelBuffers64 = reinterpret_cast<Vst::Sample64**>(handed.data());
        else
            buffers.channelBuffers32 = reinterpret_cast<Vst::Sample32**>(handed.data());
    }
}

void Vst3ProcessBuffers::Prepare(Vst::IComponent* component, int32_t maxBlock, int32_t sampleSize)
{
    Unprepare();
    if (!component)
        return;
    maxBlock_ = maxBlock > 0 ? maxBlock : 0;
    sampleSize_ = sampleSize;
    MakeBuses(component, Vst::kInput, &inputs_, &ownInputs_, &liveInputs_);
    MakeBuses(component, Vst::kOutput, &outputs_, &ownOutputs_, &liveOutputs_);
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = sampleSize;
    data.numInputs = inputBusCount();
    data.numOutputs = outputBusCount();
    data.inputs = inputs_.empty() ? nullptr : inputs_.data();
    data.outputs = outputs_.empty() ? nullptr : outputs_.data();
}

void Vst3ProcessBuffers::Unprepare()
{
    data = Vst::ProcessData();
    inputs_.clear();
    outputs_.clear();
    ownInputs_.clear();
    liveInputs_.clear();
    ownOutputs_.clear();
    liveOutputs_.clear();
    storage_.clear();
}

float* Vst3ProcessBuffers::ownInput(int32_t bus, int32_t channel) const
{
    return static_cast<float*>(ownInputs_[static_cast<size_t>(bus)][static_cast<size_t>(channel)]);
}

float* Vst3ProcessBuffers::ownOutput(int32_t bus, int32_t channel) const
{
    return static_cast<float*>(ownOutputs_[static_cast<size_t>(bus)][static_cast<size_t>(channel)]);
}

void** Vst3ProcessBuffers::inputSlot(int32_t bus, int32_t channel)
{
    return &liveInputs_[static_cast<size_t>(bus)][static_cast<size_t>(channel)];
}

void** Vst3ProcessBuffers::outputSlot(int32_t bus, int32_t channel)
{
    return &liveOutputs_[static_cast<size_t>(bus)][static_cast<size_t>(channel)];
}
