#include "mixer/HostMixerState.h"

#include "VxWaveCore/FaderPan.h"
#include "pluginhost/PluginHost.h"
#include "pluginhost/PluginInstance.h"
#include "pluginhost/StateBlock.h"

#include <memory>

FxChainSlots CaptureRackSlots(PluginHost& host)
{
    FxChainSlots slots;
    for (int i = 0; i < kFxChainSlots; ++i) {
        PluginSlot& slot = host.GetSlot(i);
        if (!slot.Loaded())
            continue;
        PluginInstance* instance = slot.instance.get();
        FxChainSlot& out = slots[static_cast<std::size_t>(i)];
        out.filled = true;
        out.path = instance->path();
        out.name = instance->listName.empty() ? slot.name : instance->listName;
        out.uniqueId = instance->uniqueId();
        // A state that cannot be held is told and left out.
        if (instance->chunkStateOk)
            TakePluginState(instance, &out.state);
        out.editorOpen = instance->editorOpen ? 1 : 0;
    }
    return slots;
}

void LoadRackSlots(PluginHost& host, const ParsedFxChain& chain, std::uint32_t rate)
{
    for (int i = 0; i < kFxChainSlots; ++i)
        host.LoadSlotPlugin("None", "", 44100, i, 0);
    for (const FxChainGroup& group : chain.groups) {
        if (group.index < 0 || group.index >= kFxChainSlots)
            continue;
        if (group.hasUniqueId)
            host.LoadSlotPlugin(group.path, group.name, rate, group.index, group.uniqueId);
        PluginSlot& slot = host.GetSlot(group.index);
        if (!group.state.empty() && slot.Loaded())
            LoadPluginState(slot.instance.get(), group.state.data(), group.state.size());
    }
}

std::vector<unsigned char> HostMixerState::SerialiseState()
{
    PluginHost* host = GetPluginHost();
    const FxChainSlots slots = host ? CaptureRackSlots(*host) : FxChainSlots{};
    return WriteMixerStatePayload(slots, chainName_, strips_);
}

void HostMixerState::SetStrips(const MixerStrips& strips)
{
    strips_ = strips;
    if (CFaderPan* output = wpGetFaderPan()) {
        output->SetFader(strips.outputFader);
        output->SetPan(strips.outputPan);
    }
    if (CFaderPan* input = wpGetInputFaderPan()) {
        input->SetFader(strips.inputFader);
        input->SetPan(strips.inputPan);
    }
}

void HostMixerState::ApplyState(const unsigned char* state, int size, DWORD sampleRate)
{
    PluginHost* host = GetPluginHost();
    if (!state || size <= 0) {
        if (host)
            LoadRackSlots(*host, ParsedFxChain{}, 44100);
        SetStrips(MixerStrips{});
        return;
    }
    ParsedFxChain chain;
    if (ParseFxChainPayload(state, static_cast<std::size_t>(size), &chain) != FxChainReadResult::Ok)
        return;
    if (host)
        LoadRackSlots(*host, chain, sampleRate);
    chainName_ = chain.chainName.value_or("");
    MixerStrips strips = strips_;
    strips.outputFader = chain.outputFader.value_or(strips.outputFader);
    strips.outputPan = chain.outputPan.value_or(strips.outputPan);
    strips.inputFader = chain.inputFader.value_or(strips.inputFader);
    strips.inputPan = chain.inputPan.value_or(strips.inputPan);
    SetStrips(strips);
}

namespace {

std::unique_ptr<HostMixerState> TheState;

} // namespace

void RegisterHostMixerState(HostMixerState::BusyProbe busy)
{
    TheState = std::make_unique<HostMixerState>(busy);
    SetMixerStateLink(TheState.get());
}

HostMixerState* GetHostMixerState()
{
    return TheState.get();
}
