// What the block pipeline needs of the plug-in host: its three chains (the
// rack, the effect dialog's preview slot, the restoration chain), their
// latencies, processing and reset. The host registers itself; without one
// operations pass their blocks unchanged.
#pragma once

#include "playback/RegisteredService.h"

#include "win32/mmreg.h"

#include <cstdint>

enum PluginChain : int { kPluginRack = 0, kPluginPreviewSlot = 1, kPluginRestorationChain = 2 };

class OperationPluginHost {
public:
    virtual ~OperationPluginHost() = default;
    // An output operation is starting: each rack plug-in clears its buffers
    // and is told to start processing.
    virtual void StartRack() = 0;
    // Stereo float blocks of at most framesPerCall frames follow.
    virtual void Prepare(int chain, const WAVEFORMATEX& floatFormat, int framesPerCall) = 0;
    // Frames by which the chain delays its output.
    virtual int Latency(int chain) = 0;
    // frames frames of two planes in, as many out.
    virtual void Process(int chain, float* const* in, float* const* out, int frames) = 0;
    virtual void Reset(int chain) = 0;
    // The preview slot's plug-in processes a whole render at once.
    virtual bool PreviewProcessesOffline() = 0;
    // The preview slot's plug-in learns the render's length in frames.
    virtual void SetPreviewLength(std::int64_t frames) = 0;
};

inline void SetOperationPluginHost(OperationPluginHost* host)
{
    RegisteredService<OperationPluginHost>::Set(host);
}
inline OperationPluginHost* GetOperationPluginHost()
{
    return RegisteredService<OperationPluginHost>::Get();
}
