// The two clocks of a wave-out device, extrapolated from the last block the
// device returned.
#include "playbackdevices/WaveOutDevice.h"

#include "win32/timeapi.h"

#include <algorithm>

// Frames played beyond the returned blocks. A paused device stands where it
// was paused, and a device that ran dry has played no more than was queued.
std::int64_t CWaveOutDevice::ElapsedFramesLocked(DWORD now) const
{
    const std::int64_t queued = QueuedFramesLocked();
    if (preRoll_ != INT_MAX)
        return std::clamp<std::int64_t>(playedAtPause_ - playedFrames_, 0, queued);
    const std::int64_t elapsed =
        carriedFrames_ + static_cast<std::int64_t>(static_cast<DWORD>(now - clockReference_)) * sampleRate_ / 1000;
    return std::min(elapsed, queued);
}

BOOL CWaveOutDevice::DevicePosition(DWORD* frames) const
{
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    if (!device_ || waveOutGetPosition(device_, &time, sizeof(time)) != MMSYSERR_NOERROR || time.wType != TIME_SAMPLES)
        return FALSE;
    *frames = time.u.sample;
    return TRUE;
}

// The device's own count at the pause; the 32-bit position is taken relative
// to the returned blocks, since what lies beyond them fits in the ring.
std::int64_t CWaveOutDevice::PlayedAtPauseLocked(DWORD now) const
{
    DWORD position = 0;
    if (!DevicePosition(&position))
        return playedFrames_ + ElapsedFramesLocked(now);
    const DWORD beyond = position - positionBase_ - static_cast<DWORD>(playedFrames_);
    return playedFrames_ + std::min<std::int64_t>(beyond, QueuedFramesLocked());
}

double CWaveOutDevice::GetPlayedTime(DWORD* now, int* queuedBlocks, std::int64_t* frames)
{
    if (!device_)
        return 0.0;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    const DWORD time = timeGetTime();
    const std::int64_t played = ElapsedFramesLocked(time) + playedFrames_;
    if (now)
        *now = time;
    if (queuedBlocks)
        *queuedBlocks = written_ - done_;
    if (frames)
        *frames = played;
    return sampleRate_ ? static_cast<double>(played) * 1000.0 / sampleRate_ : 0.0;
}

double CWaveOutDevice::GetSourceTime(DWORD* now, int* queuedBlocks, std::int64_t* frames)
{
    if (!device_)
        return 0.0;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    const DWORD time = timeGetTime();
    std::int64_t elapsed = ElapsedFramesLocked(time);
    std::int64_t source = sourceOffset_;
    for (int i = done_; i < written_ && elapsed > 0; ++i) {
        const WaveOutBlock& block = blocks_[static_cast<std::size_t>(i) % blocks_.size()];
        const std::int64_t played = block.bytes / blockAlign_;
        const std::int64_t sourcePart = block.sourceBytes / blockAlign_;
        const std::int64_t step = elapsed >= played ? sourcePart : (played ? sourcePart * elapsed / played : 0);
        source += block.forward ? step : -step;
        elapsed -= played;
    }
    if (now)
        *now = time;
    if (queuedBlocks)
        *queuedBlocks = written_ - done_;
    if (frames)
        *frames = source;
    return sampleRate_ ? static_cast<double>(source) * 1000.0 / sampleRate_ : 0.0;
}
