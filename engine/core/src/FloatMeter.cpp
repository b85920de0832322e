#include <algorithm>
#include <cstdint>

#include "MeterRingEntry.h"
#include "VxWaveCore/TransportBase.h"
#include "win32/timeapi.h"

namespace {

// The recording block index at which the current recording's meter began:
// one for the process, as at most one recording is metered at a time.
std::int64_t g_recordingBlockOffset = 0;

std::int64_t RingSlot(const TRANSSTRUCT* ring, std::int64_t index)
{
    const std::int64_t slot = index % ring->entryCount;
    return slot < 0 ? slot + ring->entryCount : slot;
}

// Per-channel maximum of the entries from `from` up to but not including `to`.
QVTFLOATMETER PeakOfEntries(TRANSSTRUCT* ring, std::int64_t from, std::int64_t to)
{
    // Past a ring's worth the same entries would only be visited again.
    const std::int64_t count = std::min<std::int64_t>(to - from, ring->entryCount);
    QVTFLOATMETER peak{0.0f, 0.0f};
    std::int64_t slot = RingSlot(ring, from);
    for (std::int64_t i = 0; i < count; ++i) {
        const QVTFLOATMETER entry = LoadMeterEntry(ring->ringStart + slot);
        peak.left = std::max(peak.left, entry.left);
        peak.right = std::max(peak.right, entry.right);
        if (++slot == ring->entryCount)
            slot = 0;
    }
    return peak;
}

// The blocks played since the last read, through the one at the play position.
QVTFLOATMETER PlaybackPeak(TRANSSTRUCT* ring, std::int64_t index, std::int64_t written)
{
    QVTFLOATMETER result{0.0f, 0.0f};
    if (written <= 0) {
        ring->lastValue = result;
        return result;
    }
    const std::int64_t lowest = std::max<std::int64_t>(0, written - ring->entryCount);
    if (index >= lowest && index < written) {
        const std::int64_t from = std::max<std::int64_t>(ring->lastRead, lowest);
        if (from == index)
            result = ring->lastValue;
        else if (from < index)
            result = PeakOfEntries(ring, from, index + 1);
        // A position that moved back reads silence once.
        ring->lastRead = static_cast<std::int32_t>(index);
    } else {
        // Out of the window: show an entry well inside it.
        std::int64_t slot = (written - MulDiv(ring->entryCount, 5, 6)) % ring->entryCount;
        if (slot < 0)
            slot = 0;
        result = LoadMeterEntry(ring->ringStart + slot);
    }
    ring->lastValue = result;
    return result;
}

// The blocks written since the last read, up to but not including `index`.
QVTFLOATMETER PeakSinceLastRead(TRANSSTRUCT* ring, std::int64_t index, std::int64_t written)
{
    const std::int64_t from = std::max<std::int64_t>(ring->lastRead, written - ring->entryCount);
    const QVTFLOATMETER result = from >= index ? ring->lastValue : PeakOfEntries(ring, from, index);
    ring->lastRead = static_cast<std::int32_t>(index);
    ring->lastValue = result;
    return result;
}

// Recording positions count from where the recording's first block began.
// Before that block exists the offset follows the position, and the index is
// taken relative to it already, so the reads stay in the blocks' own count.
std::int64_t RecordingIndex(std::int64_t index, std::int64_t written)
{
    if (written == 0) {
        g_recordingBlockOffset = index;
        return 0;
    }
    if (index >= g_recordingBlockOffset)
        return index - g_recordingBlockOffset;
    g_recordingBlockOffset = 0;
    return index;
}

}  // namespace

QVTFLOATMETER CQVTBaseFilterManager::_GetFloatMeter64(TRANSSTRUCT* ring, std::int64_t position, int* valid,
                                                      FMMeterState mode)
{
    const QVTFLOATMETER silence{0.0f, 0.0f};
    if (valid)
        *valid = 0;
    if (!ring || ring->blockBytes <= 0)
        return silence;
    const std::int64_t frameBytes = static_cast<std::int64_t>(ring->bytesPerSample) * ring->channels;
    const std::int64_t framesPerBlock = frameBytes > 0 ? ring->blockBytes / frameBytes : 0;
    if (framesPerBlock <= 0)
        return silence;
    const std::int64_t index = std::max<std::int64_t>(0, position / framesPerBlock);
    if (m_state != StateRunning || ring->entryCount <= 0)
        return silence;

    const std::int64_t written = ReadMeterWritten(ring);
    switch (mode) {
    case FMPlayback:
        return PlaybackPeak(ring, index, written);
    case FMLatest:
        if (valid)
            *valid = 1;
        return PeakSinceLastRead(ring, written, written);
    case FMRecording:
        if (valid)
            *valid = 1;
        return PeakSinceLastRead(ring, RecordingIndex(index, written), written);
    }
    return silence;
}

QVTFLOATMETER CQVTBaseFilterManager::_GetFloatMeter(TRANSSTRUCT* ring, std::int32_t position, int* valid,
                                                    FMMeterState mode)
{
    return _GetFloatMeter64(ring, position, valid, mode);
}
