// Blocks through the rack, a chain and the preview slot, and what the
// engine asks around them: preparation, start, reset, latency and idle.
#include "pluginhost/PluginHost.h"

#include <algorithm>

namespace {

void CopyBlock(float* const* in, float* const* out, int n)
{
    for (int c = 0; c < 2; ++c)
        if (in[c] != out[c])
            std::copy(in[c], in[c] + n, out[c]);
}

} // namespace

int PluginSlot::Prepare(const WAVEFORMATEX& format, int block)
{
    if (state != 0 || !instance)
        return 0;
    instance->Prepare(format.nSamplesPerSec, block);
    return 1;
}

int PluginSlot::Process(float* const* in, float* const* out, int n, int* outCount, float* const* scratch)
{
    if (state != 0 || !instance)
        return 0;
    if (!instance->Ready()) {
        CopyBlock(in, out, n);
        *outCount = n;
        return 1;
    }
    // The plug-in reads its own copies of the input, so out may be cleared
    // even where it is the input block.
    instance->ProcessBlock(n, in, out, scratch);
    *outCount = n;
    return 1;
}

void PluginHost::PrepareRackAndChains(const WAVEFORMATEX& format, int block)
{
    rackBlock_ = block;
    rackFormat_ = format;
    pairA_.Allocate(block);
    chainScratch_.Allocate(block);
    rackScratch_.Allocate(block);
    for (int slot = kFirstChainSlot; slot <= kPreviewSlot; ++slot)
        GetSlot(slot).Prepare(format, block);
    for (int slot = 0; slot < kRackSlots; ++slot)
        GetSlot(slot).Prepare(format, block);
    pairB_.Allocate(block);
}

void PluginHost::PreparePreview(const WAVEFORMATEX& format, int block)
{
    previewBlock_ = rackBlock_ = block;
    previewFormat_ = rackFormat_ = format;
    previewScratch_.Allocate(block);
    rackScratch_.Allocate(block);
    pairB_.Allocate(block);
    for (int slot = 0; slot < kRackSlots; ++slot)
        GetSlot(slot).Prepare(format, block);
    GetSlot(kPreviewSlot).Prepare(format, block);
}

// Stage outputs alternate so that the last stage writes `last`.
int PluginHost::RunStages(const int* stages, int k, float* const* in, float* const* last, float* const* other, int m,
                          float* const* scratch)
{
    int any = 0;
    int outCount = m;
    float* const* source = in;
    for (int s = 0; s < k; ++s) {
        float* const* target = (k - 1 - s) % 2 == 0 ? last : other;
        any |= GetSlot(stages[s]).Process(source, target, m, &outCount, scratch);
        source = target;
    }
    return any;
}

int PluginHost::ProcessRack(float* const* in, float* const* out, int* outCount, int n)
{
    const int m = n == -1 ? rackBlock_ : n;
    if (rackBypass_) {
        *outCount = m;
        CopyBlock(in, out, m);
        return 1;
    }
    std::lock_guard<std::recursive_mutex> hold(lock_);
    int stages[kRackSlots];
    int k = 0;
    for (int slot = 0; slot < kRackSlots; ++slot)
        if (GetSlot(slot).instance)
            stages[k++] = slot;
    *outCount = m;
    // Without buffers of this size (no preparation yet) nothing is processed.
    if (k == 0 || m > rackBlock_ * 10 || !pairA_.planes[0] || !pairB_.planes[0] || !rackScratch_.planes[0]) {
        CopyBlock(in, out, m);
        return k == 0 ? 1 : 0;
    }
    const int any = RunStages(stages, k, in, pairB_.planes, pairA_.planes, m, rackScratch_.planes);
    CopyBlock(pairB_.planes, out, m);
    return any;
}

int PluginHost::ProcessChain(float* const* in, float* const* out, int chain, int* outCount, int n)
{
    const int m = n == -1 ? rackBlock_ : n;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    int stages[4];
    int k = 0;
    for (int position = 0; position < 4; ++position) {
        const int slot = kFirstChainSlot + 4 * chain + position;
        if (GetSlot(slot).instance && !GetSlot(slot).IsBypassed())
            stages[k++] = slot;
    }
    *outCount = m;
    if (k == 0 || m > rackBlock_ * 10 || !pairA_.planes[0] || !chainScratch_.planes[0]) {
        CopyBlock(in, out, m);
        return k == 0 ? 1 : 0;
    }
    return RunStages(stages, k, in, out, pairA_.planes, m, chainScratch_.planes);
}

int PluginHost::ProcessPreview(float* const* in, float* const* out, int* outCount, int n)
{
    // Under the lock: the loaders empty the slot under it.
    std::lock_guard<std::recursive_mutex> hold(lock_);
    PluginSlot& slot = GetSlot(kPreviewSlot);
    if (!slot.instance)
        return 0;
    const int m = n == -1 ? previewBlock_ : n;
    if (m > previewBlock_ * 10 || !previewScratch_.planes[0])
        return 0;
    if (slot.instance->variableIo) {
        *outCount = slot.instance->ProcessVariableIo(in, out, m, previewScratch_.planes);
        return 1;
    }
    const int result = slot.Process(in, out, m, outCount, previewScratch_.planes);
    *outCount = m;
    return result;
}

void PluginHost::StartRackProcessing()
{
    for (int slot = 0; slot < kRackSlots; ++slot)
        if (PluginInstance* instance = GetSlot(slot).instance.get()) {
            instance->ClearDelayLine();
            instance->Dispatch(effStartProcess);
        }
}

void PluginHost::StartPreviewProcessing()
{
    if (PluginInstance* instance = GetSlot(kPreviewSlot).instance.get()) {
        instance->ClearDelayLine();
        instance->Dispatch(effStartProcess);
    }
}

void PluginHost::SetPreviewTotalSamples(int64_t count)
{
    if (PluginInstance* instance = GetSlot(kPreviewSlot).instance.get())
        instance->Dispatch(effSetTotalSampleToProcess, 0, static_cast<intptr_t>(count));
}

void PluginHost::ResetRackPlugins()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    for (int slot = 0; slot < kRackSlots; ++slot)
        if (PluginInstance* instance = GetSlot(slot).instance.get())
            instance->Reset();
}

void PluginHost::ResetRestorationChain()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    for (int slot = kFirstChainSlot; slot < kFirstChainSlot + 4; ++slot)
        if (PluginInstance* instance = GetSlot(slot).instance.get())
            instance->Reset();
}

void PluginHost::ResetPreviewPlugin()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (PluginInstance* instance = GetSlot(kPreviewSlot).instance.get())
        instance->Reset();
}

int PluginHost::GetRackLatency()
{
    int latency = 0;
    for (int slot = 0; slot < kRackSlots; ++slot)
        if (GetSlot(slot).Loaded())
            latency += GetSlot(slot).instance->Latency();
    return latency;
}

int PluginHost::GetChainSlotLatency(int position, int chain)
{
    const PluginSlot& slot = GetSlot(kFirstChainSlot + 4 * chain + position);
    // A chain skips its bypassed slots, so they delay nothing.
    return slot.Loaded() && !slot.IsBypassed() ? slot.instance->Latency() : 0;
}

void PluginHost::IdlePlugins()
{
    std::lock_guard<std::mutex> hold(idleLock_);
    const auto idle = [this](int slot) {
        PluginSlot& s = GetSlot(slot);
        if (s.state != 0 || !s.instance || !s.instance->loaded())
            return;
        s.instance->Dispatch(effIdle);
        if (s.instance->editorOpen)
            s.instance->Dispatch(effEditIdle);
    };
    for (int slot = kFirstChainSlot; slot <= kPreviewSlot; ++slot)
        idle(slot);
    for (int slot = 0; slot < kRackSlots; ++slot)
        idle(slot);
}
