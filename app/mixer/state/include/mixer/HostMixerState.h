// The mixer state each document keeps, taken from and given back to where
// it lives: the plug-in host's rack slots 0-7 (the insert chain) and the
// engine's output and input fader and pan. The wave editor captures it into
// its undo records and applies it on activation, undo and redo.
#pragma once

#include "editor/MixerStateLink.h"
#include "mixer/FxChainData.h"

#include <string>

class PluginHost;

// Slots 0-7 of the host as chain slots: path, name, identifier, the state
// block when the plug-in can save one, the editor's open state.
FxChainSlots CaptureRackSlots(PluginHost& host);
// Empties slots 0-7 at 44100 Hz, then loads each group at rate (a later group
// for the same slot wins) with its state block.
void LoadRackSlots(PluginHost& host, const ParsedFxChain& chain, std::uint32_t rate);

class HostMixerState : public MixerStateLink {
public:
    using BusyProbe = bool (*)();
    explicit HostMixerState(BusyProbe busy) : busy_(busy) {}

    bool IsPlayerBusy() override { return busy_ && busy_(); }
    std::vector<unsigned char> SerialiseState() override;
    // A state that does not read leaves the chain and the strips as they are.
    void ApplyState(const unsigned char* state, int size, DWORD sampleRate) override;

    const MixerStrips& Strips() const { return strips_; }
    const std::string& ChainName() const { return chainName_; }
    void SetStrips(const MixerStrips& strips);
    void SetChainName(const std::string& name) { chainName_ = name; }

private:
    BusyProbe busy_;
    MixerStrips strips_;
    std::string chainName_;
};

// The program's one mixer state, registered with the wave editors.
void RegisterHostMixerState(HostMixerState::BusyProbe busy);
// Null until it is registered.
HostMixerState* GetHostMixerState();
