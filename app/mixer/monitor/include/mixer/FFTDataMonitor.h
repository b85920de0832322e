// The recent processed blocks of one audio operation, for the spectrum
// analyser: the worker adds each block (left and right floats), the
// analyser reads runs of samples by running position. About a second of
// blocks stays queued. Every call holds the monitor's lock for its run.
#pragma once

#include "win32/mmreg.h"

#include <cstdint>
#include <deque>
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

    // A new run in format: the queue emptied, positions and depth 0.
    int Reset(const WAVEFORMATEX& format);
    // One second of blocks of blockFrames plus one, at least 5.
    void SetQueueDepth(int blockFrames);
    void GetFormat(WAVEFORMATEX* format);
    // Copies count samples of each channel; the caller keeps its buffers.
    int AddBlock(FFTChannelPair samples, int count);
    // count samples per channel from position into out; when the position is
    // no longer (or not yet) queued, the newest count samples while more than
    // five blocks are queued, else nothing (out untouched).
    void ReadSamples(std::int64_t position, int count, FFTChannelOut out);

    std::int64_t FirstPosition();
    std::int64_t NextPosition();
    int QueuedBlocks();

private:
    struct Block {
        std::vector<float> left;
        std::vector<float> right;
        std::int64_t start = 0;
        std::int64_t end = 0;
    };
    void CopyFrom(std::size_t block, int offset, int count, FFTChannelOut out) const;

    std::mutex lock_;
    WAVEFORMATEX format_{};
    std::deque<Block> blocks_;
    std::int64_t firstPosition_ = 0;
    std::int64_t nextPosition_ = 0;
    int depth_ = 0;
};
