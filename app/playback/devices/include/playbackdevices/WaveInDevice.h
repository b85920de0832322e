// Records an operation's input from a wave-in device through a ring of
// buffers that circulate between the driver and the worker, and keeps the
// recording clock.
#pragma once

#include "win32/mmeapi.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct WaveInBuffer {
    std::unique_ptr<WAVEHDR> header;
    HWAVEIN device = nullptr;
    std::vector<char> data;
};

class CWaveInDevice {
public:
    CWaveInDevice() = default;
    ~CWaveInDevice();
    CWaveInDevice(const CWaveInDevice&) = delete;
    CWaveInDevice& operator=(const CWaveInDevice&) = delete;

    BOOL AllocateBlocks(int count, int bytes);
    // Opened reset and stopped; QueueBuffers and Start follow.
    BOOL Open(UINT device, const WAVEFORMATEX* format, HANDLE dataEvent, BOOL* badFormat);
    void Start();
    void Reset();
    void Stop();
    // Hands every free buffer to the driver; FALSE when no device is open or the driver is gone.
    BOOL QueueBuffers();
    // Recorded bytes in order, possibly fewer than asked; FALSE when no returned buffer waits.
    BOOL Read(void* destination, int bytes, int* copied);
    BOOL IsFull(BOOL fromReadIndex);
    double GetRecordedTime(DWORD* now, int* unreturned, std::int64_t* frames);
    void Close();
    void FreeBlocks();
    void ClearCounts();

    BOOL IsOpen() const { return device_ != nullptr; }
    int GetBlockCount() const { return static_cast<int>(buffers_.size()); }
    // Buffers the driver returned that wait to be read.
    int GetWaitingCount() const;
    BOOL IsClockLive() const;

    static void CALLBACK WaveInDataCallback(HWAVEIN device, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                            DWORD_PTR param2);

private:
    void OnBufferDone(const WAVEHDR* header);
    BOOL IsFullLocked(BOOL fromReadIndex) const;

    std::vector<WaveInBuffer> buffers_;
    int bytesPerBuffer_ = 0;
    int nextQueue_ = 0;
    HWAVEIN device_ = nullptr;
    int readIndex_ = 0;
    int readOffset_ = 0;
    int done_ = 0;
    int queued_ = 0;
    mutable std::recursive_mutex lock_;
    DWORD startTime_ = 0;
    DWORD lastDoneTime_ = 0;
    HANDLE dataEvent_ = nullptr;
    DWORD sampleRate_ = 0;
    WORD blockAlign_ = 1;
    std::int64_t framesRecorded_ = 0;
    bool liveClock_ = false;
    DWORD frozenTime_ = 0;
};
