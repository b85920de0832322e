// Buffers of every audio bus, made once per set-up.
#include "vst3host/Vst3ProcessBuffers.h"

using namespace Steinberg;

void Vst3ProcessBuffers::MakeBuses(Vst::IComponent* component, Vst::BusDirection direction,
                                   std::vector<Vst::AudioBusBuffers>* buses, std::vector<std::vector<void*>>* pointers)
{
    const int32 count = component->getBusCount(Vst::kAudio, direction);
    buses->assign(static_cast<size_t>(count > 0 ? count : 0), Vst::AudioBusBuffers());
    pointers->assign(buses->size(), {});
    for (int32 bus = 0; bus < count; ++bus) {
        Vst::BusInfo info{};
        const int32 channels = component->getBusInfo(Vst::kAudio, direction, bus, info) == kResultOk ? info.channelCount : 0;
        auto& list = (*pointers)[static_cast<size_t>(bus)];
        for (int32 c = 0; c < channels; ++c) {
            storage_.emplace_back(static_cast<size_t>(maxBlock_), 0.0);
            list.push_back(storage_.back().data());
        }
        Vst::AudioBusBuffers& buffers = (*buses)[static_cast<size_t>(bus)];
        buffers.numChannels = channels;
        buffers.silenceFlags = 0;
        if (sampleSize_ == Vst::kSample64)
            buffers.channelBuffers64 = reinterpret_cast<Vst::Sample64**>(list.data());
        else
            buffers.channelBuffers32 = reinterpret_cast<Vst::Sample32**>(list.data());
    }
}

void Vst3ProcessBuffers::Prepare(Vst::IComponent* component, int32_t maxBlock, int32_t sampleSize)
{
    Unprepare();
    if (!component)
        return;
    maxBlock_ = maxBlock > 0 ? maxBlock : 0;
    sampleSize_ = sampleSize;
    MakeBuses(component, Vst::kInput, &inputs_, &inputPointers_);
    MakeBuses(component, Vst::kOutput, &outputs_, &outputPointers_);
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
    inputPointers_.clear();
    outputPointers_.clear();
    storage_.clear();
}
