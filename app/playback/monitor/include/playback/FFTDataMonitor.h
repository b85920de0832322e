// The recent processed blocks of one audio operation, for the spectrum
// analyser: the worker adds each block (left and right floats), the
// analyser reads runs of samples by running position. About a second of
// blocks stays queued, in room made before the run, so that the audio
// worker never allocates. Every call holds the monitor's lock for its run.
#pragma once

#include "win32/mmreg.h"

#include <cstdint>
#include <mutex>
#include <vector>

struct FFTChannelPair {
    const float* left;
    const float* right;
};

struct FFTChannelOut {
    float* left;
    float* right;
};

class CFFTDataMonitor {
public:
    CFFTDataMonitor() = default;
    virtual ~CFFTDataMonitor() = default;
    CFFTDataMonitor(const CFFTDataMonitor&) = delete;
    CFFTDataMonitor& operator=(const CFFTDataMonitor&) = delete;

    // A new run in format: the queue emptied, positions and depth 0; blocks
    // are dropped until SetQueueDepth.
    int Reset(const WAVEFORMATEX& format);
    // One second of blocks of blockFrames plus one, at least 5, with room
    // for blocks of up to largestBlock frames (blockFrames when smaller).
    void SetQueueDepth(int blockFrames, int largestBlock = 0);
    void GetFormat(WAVEFORMATEX* format);
    // Copies count samples of each channel; the caller keeps its buffers.
    // A block the room was not made for is dropped (0) and the queue starts
    // again after it; positions still count it.
    int AddBlock(FFTChannelPair samples, int count);
    // count samples per channel from position into out; when the position is
    // no longer (or not yet) queued, the newest count samples while more than
    // five blocks are queued, else nothing (out untouched).
    void ReadSamples(std::int64_t position, int count, FFTChannelOut out);

    std::int64_t FirstPosition();
    std::int64_t NextPosition();
    int QueuedBlocks();

private:
    // Samples live at their running position modulo the ring's length.
    void CopyOut(std::int64_t position, int count, FFTChannelOut out) const;
    void DropOldest();

    std::mutex lock_;
    WAVEFORMATEX format_{};
    std::vector<float> left_, right_;
    int largestBlock_ = 0;
    // The queued blocks' ends, oldest first from head_.
    std::vector<std::int64_t> ends_;
    std::size_t head_ = 0;
    std::size_t queued_ = 0;
    std::int64_t firstPosition_ = 0;
    std::int64_t nextPosition_ = 0;
    int depth_ = 0;
};
