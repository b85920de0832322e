// The handle's block path: the host's buffers planned onto the channel
// routes once while they stay the same, and each block through the plug-in.
#include "vst3host/VSTHandle.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;

namespace {

bool Overlap(const float* a, const float* b, int32_t frames)
{
    const auto x = reinterpret_cast<uintptr_t>(a);
    const auto y = reinterpret_cast<uintptr_t>(b);
    const auto bytes = static_cast<uintptr_t>(frames) * sizeof(float);
    return x < y + bytes && y < x + bytes;
}

} // namespace

// Every block asks this: a stereo pair in and out in one branch, other
// layouts in scalar loops (too few channels for vector code's set-up).
[[gnu::always_inline]] inline bool VSTHandle::SamePointers(float* const* inputs, float* const* outputs) const
{
    float* const* planned = plannedPointers_.data();
    if (plannedInputCount_ == 2 && plannedOutputCount_ == 2) {
        const auto bits = [](const float* p) { return reinterpret_cast<uintptr_t>(p); };
        return ((bits(inputs[0]) ^ bits(planned[0])) | (bits(inputs[1]) ^ bits(planned[1])) |
                (bits(outputs[0]) ^ bits(planned[2])) | (bits(outputs[1]) ^ bits(planned[3]))) == 0;
    }
    const int32_t in = plannedInputCount_;
    for (int32_t i = 0; i < in; ++i)
        if (inputs[i] != planned[i])
            return false;
    planned += in;
    const int32_t out = plannedOutputCount_;
    for (int32_t i = 0; i < out; ++i)
        if (outputs[i] != planned[i])
            return false;
    return true;
}

void VSTHandle::PlanBuffers(float* const* inputs, float* const* outputs, int32_t frames)
{
    // The plug-in writes a host output directly when no other output shares
    // it, and reads a host input directly when none of those outputs shares
    // it: in-place and crossed host buffers are copied in as before, and a
    // missing pointer leaves the bus's own buffer.
    // The host's pointers up to the last one routed, for the next block's check.
    size_t in = 0, out = 0;
    for (const Vst3ChannelRoute& route : inputRoutes_)
        if (route.from >= 0)
            in = std::max(in, static_cast<size_t>(route.from) + 1);
    for (const Vst3ChannelRoute& route : outputRoutes_)
        if (route.from >= 0)
            out = std::max(out, static_cast<size_t>(route.from) + 1);
    plannedPointers_.assign(inputs, inputs + in);
    plannedPointers_.insert(plannedPointers_.end(), outputs, outputs + out);
    plannedInputCount_ = static_cast<int32_t>(in);
    plannedOutputCount_ = static_cast<int32_t>(out);
    for (Vst3ChannelRoute& route : outputRoutes_)
        route.host = route.from >= 0 ? outputs[route.from] : nullptr;
    copiesOutputs_ = false;
    for (Vst3ChannelRoute& route : outputRoutes_) {
        route.handed = route.host != nullptr;
        for (const Vst3ChannelRoute& other : outputRoutes_)
            if (&other != &route && other.host && route.handed && Overlap(route.host, other.host, frames))
                route.handed = false;
        copiesOutputs_ = copiesOutputs_ || (route.host && !route.handed);
    }
    copiesInputs_ = false;
    for (Vst3ChannelRoute& route : inputRoutes_) {
        route.host = route.from >= 0 ? inputs[route.from] : nullptr;
        route.handed = route.host != nullptr;
        for (const Vst3ChannelRoute& output : outputRoutes_)
            if (output.handed && route.handed && Overlap(route.host, output.host, frames))
                route.handed = false;
        copiesInputs_ = copiesInputs_ || (route.host && !route.handed);
    }
}

void VSTHandle::HandBuffers()
{
    for (Vst3ChannelRoute& out : outputRoutes_)
        if (out.handed) {
            *out.slot = out.host;
            buffersHanded_ = true;
        }
    for (Vst3ChannelRoute& in : inputRoutes_)
        if (in.handed) {
            *in.slot = in.host;
            buffersHanded_ = true;
        }
}

void VSTHandle::TakeBuffersBack()
{
    // The plan stays: the same host buffers are handed again as they are.
    readyFrames_ = -1;
    if (!buffersHanded_)
        return;
    for (Vst3ChannelRoute& in : inputRoutes_)
        if (in.handed)
            *in.slot = in.own;
    for (Vst3ChannelRoute& out : outputRoutes_)
        if (out.handed)
            *out.slot = out.own;
    buffersHanded_ = false;
}

bool VSTHandle::GetReady(float* const* inputs, float* const* outputs, int32_t frames)
{
    if (!processor_ || sampleSize_ != Vst::kSample32 || frames <= 0)
        return false;
    if (!processing_)
        StartProcessing();
    const int32_t copied = std::min(frames, buffers_.maxBlock());
    if (frames != plannedFrames_ || !SamePointers(inputs, outputs)) {
        TakeBuffersBack();
        PlanBuffers(inputs, outputs, copied);
        plannedFrames_ = frames;
    }
    // The handed buffers stay in the process data while the host gives the
    // same ones; whatever else processes or rebuilds the buffers takes them
    // back first, so no call but the host's sees them.
    HandBuffers();
    buffers_.data.numSamples = copied;
    readyFrames_ = frames;
    return true;
}

void VSTHandle::CopyInputs()
{
    const size_t bytes = static_cast<size_t>(buffers_.data.numSamples) * sizeof(float);
    for (Vst3ChannelRoute& in : inputRoutes_)
        if (in.host && !in.handed)
            std::memcpy(in.own, in.host, bytes);
}

void VSTHandle::CopyOutputs()
{
    const size_t bytes = static_cast<size_t>(buffers_.data.numSamples) * sizeof(float);
    for (const Vst3ChannelRoute& out : outputRoutes_)
        if (out.host && !out.handed)
            std::memcpy(out.host, out.own, bytes);
}

[[gnu::always_inline]] inline void VSTHandle::TakeOutputs()
{
    if (outputChanges_.used() != 0)
        fromProcessor_.TakeFrom(outputChanges_);
    if (!outputEvents_.empty())
        SendOutputEvents();
}

// Inlined into the effect record's entry, which every host block takes.
[[gnu::always_inline]] inline void VSTHandle::RunBlock(float* const* inputs, float* const* outputs, int32_t frames)
{
    if (!(frames == readyFrames_ && SamePointers(inputs, outputs)) && !GetReady(inputs, outputs, frames))
        return;
    Vst::ProcessData& data = buffers_.data;
    // Each block starts with no output marked silent; the plug-in seldom marks one.
    for (int32 b = 0; b < data.numOutputs; ++b)
        if (data.outputs[b].silenceFlags != 0)
            data.outputs[b].silenceFlags = 0;
    if (copiesInputs_)
        CopyInputs();
    // Controller messages of this block's events are already in the list.
    if (toProcessor_.Waiting())
        toProcessor_.MoveTo(inputChanges_);
    outputChanges_.Clear();
    processor_->process(data);
    // Our own output lists, which most blocks leave empty.
    if (outputChanges_.used() != 0 || !outputEvents_.empty())
        TakeOutputs();
    inputChanges_.Clear();
    inputEvents_.Clear();
    // A plain load first: the exchange locks the bus on every block otherwise.
    if (programChanged_.load(std::memory_order_relaxed) != 0 && programChanged_.exchange(0))
        Notify(audioMasterUpdateDisplay, 0);
    if (copiesOutputs_)
        CopyOutputs();
}

void VSTHandle::Vst3Process(float* const* inputs, float* const* outputs, int32_t frames)
{
    RunBlock(inputs, outputs, frames);
}

void VSTHandle::EffectProcess(AEffect* effect, float** inputs, float** outputs, int32_t frames)
{
    static_cast<VSTHandle*>(effect->object)->RunBlock(inputs, outputs, frames);
}

tresult VSTHandle::ProcessDirect(int32_t frames)
{
    if (!processor_)
        return kNotInitialized;
    TakeBuffersBack();
    buffers_.data.numSamples = std::min(frames, buffers_.maxBlock());
    return processor_->process(buffers_.data);
}
