// Plays an operation's blocks on a wave-out device through a fixed ring of
// prepared headers, and keeps the played clock and the source clock (which
// follows variable speed and reverse playback).
#pragma once

#include "win32/mmeapi.h"
#include "win32/sync.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CWaveOutOverflowWriter;

struct WaveOutBlock {
    std::unique_ptr<WAVEHDR> header;
    HWAVEOUT device = nullptr;
    std::vector<char> buffer;
    int bytes = 0;
    int sourceBytes = 0;
    int forward = 1;
};

class CWaveOutDevice {
public:
    CWaveOutDevice();
    ~CWaveOutDevice();
    CWaveOutDevice(const CWaveOutDevice&) = delete;
    CWaveOutDevice& operator=(const CWaveOutDevice&) = delete;

    BOOL AllocateBlocks(int count, int bytesPerBlock);
    // Range start INT64_MAX and range end INT64_MIN mean none; no-clamp keeps
    // the source clock from snapping back into the range on a turn.
    BOOL Open(UINT device, const WAVEFORMATEX* format, HANDLE spaceEvent, BOOL* badFormat, std::int64_t rangeStart,
              std::int64_t rangeEnd, BOOL noClamp);
    // Source bytes -1: the same as bytes. FALSE only when no device is open.
    BOOL Write(const void* data, int bytes, int sourceBytes, BOOL forward);
    void Pause();
    void Restart();
    void StartWithQueued();
    void ClearCounts();
    BOOL IsDrained();
    BOOL CountBlocks(BOOL doneIncrement, BOOL writtenIncrement);
    int GetQueuedBytes();
    double GetPlayedTime(DWORD* now, int* queuedBlocks, std::int64_t* frames);
    double GetSourceTime(DWORD* now, int* queuedBlocks, std::int64_t* frames);
    void Close();
    void FreeBlocks();

    BOOL IsOpen() const { return device_ != nullptr; }
    BOOL IsDeviceOk() const;
    BOOL IsStarted() const;
    BOOL IsPaused() const;
    int GetBlockCount() const { return static_cast<int>(blocks_.size()); }

    static void CALLBACK WaveOutDoneCallback(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                             DWORD_PTR param2);

private:
    friend class CWaveOutOverflowWriter;

    void OnBlockDone(const WAVEHDR* header);
    void AttachBlocks();
    void DetachBlocks();
    void UnprepareBlocks();
    void WaitDrained();
    void HandToOverflowWriter(const void* data, int bytes);
    BOOL RingFullLocked() const;
    std::int64_t QueuedFramesLocked() const;
    std::int64_t ElapsedFramesLocked(DWORD now) const;
    BOOL DevicePosition(DWORD* frames) const;
    std::int64_t PlayedAtPauseLocked(DWORD now) const;

    std::vector<WaveOutBlock> blocks_;
    int written_ = 0;
    int done_ = 0;
    HWAVEOUT device_ = nullptr;
    int preRoll_ = INT_MAX;
    mutable std::recursive_mutex lock_;
    // Serialises Write between the worker and the overflow writer's thread.
    std::mutex writeLock_;
    DWORD restartTime_ = 0;
    DWORD clockReference_ = 0;
    std::unique_ptr<CWaveOutOverflowWriter> overflow_;
    HANDLE spaceEvent_ = nullptr;
    DWORD sampleRate_ = 0;
    WORD blockAlign_ = 1;
    bool started_ = false;
    std::int64_t playedFrames_ = 0;
    // The device's own position at the first write; paused clocks count from it.
    DWORD positionBase_ = 0;
    // Frames played when the device was paused: a block done just before the
    // pause may report its completion after it.
    std::int64_t playedAtPause_ = 0;
    // Frames played before the restart beyond the returned blocks; the
    // completions that cover them take them off rather than move the clock.
    std::int64_t carriedFrames_ = 0;
    std::int64_t sourceOffset_ = 0;
    int lastDirection_ = -1;
    std::int64_t rangeStart_ = INT64_MAX;
    std::int64_t rangeEnd_ = INT64_MIN;
    bool noClamp_ = false;
    bool deviceOk_ = false;
    bool closing_ = false;
};
