// The free functions the engine and the restoration chain reach the host
// through, and the slot forms of the state blocks.
#include "pluginhost/PluginHost.h"

#include "pluginhost/StateBlock.h"

namespace {

int32_t preparedRate = 44100;

PluginInstance* PreviewInstance()
{
    PluginHost* host = GetPluginHost();
    return host ? host->GetSlot(kPreviewSlot).instance.get() : nullptr;
}

constexpr int ChainSlot(int position)
{
    return kFirstChainSlot + position;
}

} // namespace

namespace PluginHostFacade {

void PrepareRackAndChains(const WAVEFORMATEX& format, int block)
{
    preparedRate = static_cast<int32_t>(format.nSamplesPerSec);
    if (PluginHost* host = GetPluginHost())
        host->PrepareRackAndChains(format, block);
}

void PreparePreview(const WAVEFORMATEX& format, int block)
{
    preparedRate = static_cast<int32_t>(format.nSamplesPerSec);
    if (PluginHost* host = GetPluginHost())
        host->PreparePreview(format, block);
}

int LoadChainEffect(int position, const std::string& name)
{
    PluginHost* host = GetPluginHost();
    return host ? host->LoadChainPlugin(1, position, 0, name, static_cast<uint32_t>(preparedRate)) : 0;
}

} // namespace PluginHostFacade

int GetPreviewLatency()
{
    PluginInstance* instance = PreviewInstance();
    return instance ? instance->Latency() : 0;
}

int GetRestorationChainLatency()
{
    PluginHost* host = GetPluginHost();
    int latency = 0;
    for (int position = 0; host && position < 4; ++position)
        latency += host->GetChainSlotLatency(position, 0);
    return latency;
}

int IsPreviewVariableIo()
{
    PluginInstance* instance = PreviewInstance();
    return instance ? instance->variableIo : 0;
}

int ProcessPreviewSlot(float* const* in, float* const* out, int* outCount, int n)
{
    PluginHost* host = GetPluginHost();
    return host ? host->ProcessPreview(in, out, outCount, n) : 0;
}

int ProcessRestorationChain(float* const* in, float* const* out, int* outCount, int n)
{
    PluginHost* host = GetPluginHost();
    return host ? host->ProcessChain(in, out, 0, outCount, n) : 0;
}

void PreviewSetTotalSamples(int64_t count)
{
    if (PluginHost* host = GetPluginHost())
        host->SetPreviewTotalSamples(count);
}

void PreviewStartProcessing()
{
    if (PluginHost* host = GetPluginHost())
        host->StartPreviewProcessing();
}

int GetChainSlotStateSize(int position)
{
    PluginHost* host = GetPluginHost();
    return host ? host->GetSlotStateSize(ChainSlot(position)) : 0;
}

int SaveChainSlotState(int position, uint8_t* buffer, std::size_t size)
{
    PluginHost* host = GetPluginHost();
    return host ? host->SaveSlotState(ChainSlot(position), buffer, size) : 0;
}

bool TakeChainSlotState(int position, std::vector<uint8_t>* out)
{
    out->clear();
    PluginHost* host = GetPluginHost();
    if (!host || !host->GetSlot(ChainSlot(position)).Loaded())
        return true;
    return TakePluginState(host->GetSlot(ChainSlot(position)).instance.get(), out);
}

int LoadChainSlotState(int position, const uint8_t* block, std::size_t length)
{
    PluginHost* host = GetPluginHost();
    return host ? host->LoadChainSlotState(0, position, block, length) : 0;
}

int PluginHost::GetSlotStateSize(int slot)
{
    return GetSlot(slot).Loaded() ? GetPluginStateSize(GetSlot(slot).instance.get()) : 0;
}

int PluginHost::SaveSlotState(int slot, uint8_t* buffer, std::size_t size)
{
    if (!GetSlot(slot).Loaded())
        return 0;
    return SavePluginState(GetSlot(slot).instance.get(), buffer, size) == 0 ? 1 : 0;
}

int PluginHost::LoadSlotState(int slot, const uint8_t* block, std::size_t length)
{
    if (!GetSlot(slot).Loaded() || !block)
        return 0;
    LoadPluginState(GetSlot(slot).instance.get(), block, length);
    return 1;
}

int PluginHost::LoadChainSlotState(int chain, int position, const uint8_t* block, std::size_t length)
{
    return LoadSlotState(kFirstChainSlot + 4 * chain + position, block, length);
}
