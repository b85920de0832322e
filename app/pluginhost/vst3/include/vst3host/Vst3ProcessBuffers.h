// The host's process data for one component: one buffer per channel of
// every audio bus, made at set-up for the largest block, so a block only
// copies into and out of them.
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

private:
    void MakeBuses(Steinberg::Vst::IComponent* component, Steinberg::Vst::BusDirection direction,
                   std::vector<Steinberg::Vst::AudioBusBuffers>* buses, std::vector<std::vector<void*>>* pointers);

    std::vector<Steinberg::Vst::AudioBusBuffers> inputs_;
    std::vector<Steinberg::Vst::AudioBusBuffers> outputs_;
    std::vector<std::vector<void*>> inputPointers_;
    std::vector<std::vector<void*>> outputPointers_;
    std::vector<std::vector<double>> storage_; // doubles hold either sample size
    int32_t maxBlock_ = 0;
    int32_t sampleSize_ = 0;
};
