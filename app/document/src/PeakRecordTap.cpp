#include "document/PeakRecordTap.h"

#include "document/PeakCache.h"

#include "VxWaveCore/RecordingBuffer.h"

#include <limits>
#include <mutex>

namespace {

constexpr int kTapBlockFrames = 1024;

std::mutex tapLock;
RecordTap tap;

// The buffer keeps no more frames in memory once it has spilled to disk.
bool MemoryFull(const CQVTAudioMemoryBufferManager& buffer)
{
    return buffer.m_i64MemoryEndSample != std::numeric_limits<std::int64_t>::max();
}

}  // namespace

void SetRecordTap(RecordTapFunc callback, void* context, int blockFrames)
{
    std::lock_guard<std::mutex> hold(tapLock);
    tap = RecordTap{callback, context, blockFrames};
}

RecordTap CurrentRecordTap()
{
    std::lock_guard<std::mutex> hold(tapLock);
    return tap;
}

int RecordPeakTap(void* cache, CQVTAudioMemoryBufferManager* buffer, int frames)
{
    if (!cache || !buffer)
        return 0;
    static_cast<PeakCache*>(cache)->AddRecordedBlock(buffer, frames);
    if (MemoryFull(*buffer)) {
        RecordMemoryFullPending() = 1;
        return 0;
    }
    return 1;
}

void EnablePeakRecordTap(bool on)
{
    SetRecordTap(on ? RecordPeakTap : nullptr, AppPeakCache(), kTapBlockFrames);
}

std::atomic<int>& RecordMemoryFullPending()
{
    static std::atomic<int> pending{0};
    return pending;
}
