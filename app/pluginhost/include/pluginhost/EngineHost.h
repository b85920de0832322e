// The host as the playback engine's block pipeline sees it: the rack, the
// preview slot and the restoration chain of the one host.
#pragma once

#include "playback/OperationPluginHost.h"

class PluginHost;

class EngineHost : public OperationPluginHost {
public:
    explicit EngineHost(PluginHost& host) : host_(host) {}

    void StartRack() override;
    void Prepare(int chain, const WAVEFORMATEX& floatFormat, int framesPerCall) override;
    int Latency(int chain) override;
    void Process(int chain, float* const* in, float* const* out, int frames) override;
    void Reset(int chain) override;
    bool PreviewProcessesOffline() override;
    void SetPreviewLength(std::int64_t frames) override;

private:
    PluginHost& host_;
};
