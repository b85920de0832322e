// Device input of an operation: wave-in buffers queued to the device and
// handed to the worker as they come back filled.
#pragma once

#include "win32/mmeapi.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

class WaveInStream {
public:
    WaveInStream() = default;
    ~WaveInStream();
    WaveInStream(const WaveInStream&) = delete;
    WaveInStream& operator=(const WaveInStream&) = delete;

    MMRESULT Open(UINT device, const WAVEFORMATEX& format, int blockBytes, int count);
    void Start();
    void Close();

    // Waits for the next filled buffer (or the stop flag), copies it out and
    // queues the buffer again; the bytes copied, 0 when stopped.
    int Read(char* destination, int capacity, const std::atomic<bool>& stop);
    std::int64_t FramesRecorded() const { return framesRecorded_; }
    // Buffers the device filled that wait for Read, of BufferCount.
    int WaitingBuffers();
    int BufferCount() const { return static_cast<int>(headers_.size()); }

private:
    static void CALLBACK Data(HWAVEIN device, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR param2);

    HWAVEIN device_ = nullptr;
    WAVEFORMATEX format_{};
    std::vector<std::vector<char>> buffers_;
    std::vector<WAVEHDR> headers_;
    std::mutex lock_;
    std::condition_variable filled_;
    std::deque<WAVEHDR*> ready_;
    bool closing_ = false;
    std::atomic<std::int64_t> framesRecorded_{0};
};
