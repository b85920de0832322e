#include "pluginhost/EngineHost.h"

#include "pluginhost/PluginHost.h"

#include <algorithm>

void EngineHost::StartRack()
{
    host_.StartRackProcessing();
}

void EngineHost::Prepare(int chain, const WAVEFORMATEX& floatFormat, int framesPerCall)
{
    if (chain == kPluginPreviewSlot)
        host_.PreparePreview(floatFormat, framesPerCall);
    else
        host_.PrepareRackAndChains(floatFormat, framesPerCall);
}

int EngineHost::Latency(int chain)
{
    switch (chain) {
    case kPluginRack:
        return host_.GetRackLatency();
    case kPluginPreviewSlot: {
        const PluginSlot& slot = host_.GetSlot(kPreviewSlot);
        return slot.instance ? slot.instance->Latency() : 0;
    }
    default: {
        int latency = 0;
        for (int position = 0; position < 4; ++position)
            latency += host_.GetChainSlotLatency(position, 0);
        return latency;
    }
    }
}

void EngineHost::Process(int chain, float* const* in, float* const* out, int frames)
{
    int produced = frames;
    int result = 1;
    if (chain == kPluginRack)
        result = host_.ProcessRack(in, out, &produced, frames);
    else if (chain == kPluginPreviewSlot)
        result = host_.ProcessPreview(in, out, &produced, frames);
    else
        result = host_.ProcessChain(in, out, 0, &produced, frames);
    // An empty preview slot leaves the block to its input.
    if (chain == kPluginPreviewSlot && result == 0) {
        for (int c = 0; c < 2; ++c)
            std::copy(in[c], in[c] + frames, out[c]);
        return;
    }
    // The pipeline keeps its own count: what a variable plug-in gave short is silence.
    produced = std::clamp(produced, 0, frames);
    for (int c = 0; c < 2; ++c)
        std::fill(out[c] + produced, out[c] + frames, 0.0f);
}

void EngineHost::Reset(int chain)
{
    if (chain == kPluginRack)
        host_.ResetRackPlugins();
    else if (chain == kPluginPreviewSlot)
        host_.ResetPreviewPlugin();
    else
        host_.ResetRestorationChain();
}

bool EngineHost::PreviewProcessesOffline()
{
    const PluginSlot& slot = host_.GetSlot(kPreviewSlot);
    return slot.instance && slot.instance->variableIo != 0;
}

void EngineHost::SetPreviewLength(std::int64_t frames)
{
    host_.SetPreviewTotalSamples(frames);
    host_.StartPreviewProcessing();
}
