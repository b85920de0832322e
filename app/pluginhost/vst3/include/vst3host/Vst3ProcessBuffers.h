// The host's process data for one component: one buffer per channel of
// every audio bus, made at set-up for the largest block. A block either
// copies into and out of them or, channel by channel, lets the plug-in work
// on the caller's own buffers for that one process call.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <cstdint>
#include <vector>

class Vst3ProcessBuffers {
public:
    void Prepare(Steinberg::Vst::IComponent* component, int32_t maxBlock, int32_t sampleSize);
    void Unprepare();

    Steinberg::Vst::ProcessData data{};
    int32_t inputBusCount() const { return static_cast<int32_t>(inputs_.size()); }
    int32_t outputBusCount() const { return static_cast<int32_t>(outputs_.size()); }
    Steinberg::Vst::AudioBusBuffers& input(int32_t bus) { return inputs_[static_cast<size_t>(bus)]; }
    Steinberg::Vst::AudioBusBuffers& output(int32_t bus) { return outputs_[static_cast<size_t>(bus)]; }
    int32_t maxBlock() const { return maxBlock_; }

    // Our own buffer of a channel.
    float* ownInput(int32_t bus, int32_t channel) const;
    float* ownOutput(int32_t bus, int32_t channel) const;
    // Where the process data keeps the channel's buffer pointer: a caller
    // may point it at a buffer of its own for one process call (32-bit
    // samples only) and must put ours back afterwards.
    void** inputSlot(int32_t bus, int32_t channel);
    void** outputSlot(int32_t bus, int32_t channel);

private:
    void MakeBuses(Steinberg::Vst::IComponent* component, Steinberg::Vst::BusDirection direction,
                   std::vector<Steinberg::Vst::AudioBusBuffers>* buses, std::vector<std::vector<void*>>* own,
                   std::vector<std::vector<void*>>* live);

    std::vector<Steinberg::Vst::AudioBusBuffers> inputs_;
    std::vector<Steinberg::Vst::AudioBusBuffers> outputs_;
    // Per bus: the pointers to our storage, and those the plug-in is given.
    std::vector<std::vector<void*>> ownInputs_, liveInputs_;
    std::vector<std::vector<void*>> ownOutputs_, liveOutputs_;
    std::vector<std::vector<double>> storage_; // doubles hold either sample size
    int32_t maxBlock_ = 0;
    int32_t sampleSize_ = 0;
};
