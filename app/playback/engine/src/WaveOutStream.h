// Device output of an operation: a ring of equal wave-out buffers filled by
// the worker and returned by the device's callback.
#pragma once

#include "win32/mmeapi.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

class WaveOutStream {
public:
    WaveOutStream() = default;
    ~WaveOutStream();
    WaveOutStream(const WaveOutStream&) = delete;
    WaveOutStream& operator=(const WaveOutStream&) = delete;

    // The device's result (MMSYSERR_NOERROR when open).
    MMRESULT Open(UINT device, const WAVEFORMATEX& format, int blockBytes, int count);
    void Close();
    bool IsOpen() const { return device_ != nullptr; }

    // Waits for a free buffer (or the stop flag) and queues bytes of data.
    // False when the device no longer takes data or the stop flag was set.
    bool Write(const char* data, int bytes, const std::atomic<bool>& stop);
    // Every queued buffer has come back.
    bool AllPlayed();
    // Frames the device has played.
    std::int64_t PlayedFrames() const;
    // Frames handed to the device, and how many its buffers hold at once.
    std::int64_t SentFrames() const { return framesQueued_; }
    std::int64_t CapacityFrames() const;
    // The device starts paused until the worker's pre-fill is queued.
    void Start();

private:
    static void CALLBACK Done(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR param2);

    HWAVEOUT device_ = nullptr;
    WAVEFORMATEX format_{};
    std::vector<std::vector<char>> buffers_;
    std::vector<WAVEHDR> headers_;
    std::mutex lock_;
    std::condition_variable returned_;
    int queued_ = 0;
    std::size_t next_ = 0;
    std::int64_t framesQueued_ = 0;
    std::atomic<std::int64_t> framesReturned_{0};
};
