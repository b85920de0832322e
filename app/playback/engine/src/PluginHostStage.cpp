// The plug-in host stage of the block pipeline: the chains in sub-blocks of
// 1024 frames, and the host's latency trimmed so that a render is exactly as
// long as its source (the first L output frames dropped, L frames of tail fed
// through as silence at the end).
#include "playback/WaveOperation.h"

#include "playback/OperationPluginHost.h"

#include <algorithm>

namespace {

constexpr int kHostFramesPerCall = 1024;

} // namespace

int CQVTNewImmWaveOperation::RunPluginHost(int frames)
{
    if (!pluginHost_ || (chainMode_ == 0 && !useRack_))
        return frames;
    if (endState_ == OperationEndState::HostLatency) {
        frames = std::min(blockFrames_, hostLatency_ - hostTailFed_);
        std::fill(planes_[0].begin(), planes_[0].begin() + frames, 0.0f);
        std::fill(planes_[1].begin(), planes_[1].begin() + frames, 0.0f);
        hostTailFed_ += frames;
    }
    int chains[2] = {-1, -1};
    int count = 0;
    if (chainMode_ != 0)
        chains[count++] = chainMode_ == 1 ? kPluginPreviewSlot : kPluginRestorationChain;
    if (useRack_)
        chains[count++] = kPluginRack;
    float* a[2] = {planes_[0].data(), planes_[1].data()};
    float* b[2] = {effectPlanes_[0].data(), effectPlanes_[1].data()};
    for (int c = 0; c < count; ++c) {
        for (int at = 0; at < frames; at += kHostFramesPerCall) {
            const int e = std::min(kHostFramesPerCall, frames - at);
            float* in[2] = {a[0] + at, a[1] + at};
            float* out[2] = {b[0] + at, b[1] + at};
            pluginHost_->Process(chains[c], in, out, e);
        }
        std::swap(a[0], b[0]);
        std::swap(a[1], b[1]);
    }
    // The result is in a; drop what still belongs to the host's latency.
    const int skip = std::min(frames, hostLatency_ - hostSkipped_);
    hostSkipped_ += skip;
    const int kept = frames - skip;
    std::copy(a[0] + skip, a[0] + frames, planes_[0].begin());
    std::copy(a[1] + skip, a[1] + frames, planes_[1].begin());
    return kept;
}

void CQVTNewImmWaveOperation::FlushPluginHost()
{
    if (!pluginHost_)
        return;
    if (chainMode_ != 0)
        pluginHost_->Reset(chainMode_ == 1 ? kPluginPreviewSlot : kPluginRestorationChain);
    if (useRack_)
        pluginHost_->Reset(kPluginRack);
}
