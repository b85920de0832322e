// The meters of a one-bit recording: the input's blocks are gathered until
// they make whole PCM frames, then converted to 16-bit stereo PCM at 44.1 or
// 48 kHz (the family of the bit rate) and handed out as float pairs.
#pragma once

#include "win32/types.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDSDtoPCMBuf;

class DsdInputMeter {
public:
    DsdInputMeter();
    ~DsdInputMeter();
    DsdInputMeter(const DsdInputMeter&) = delete;
    DsdInputMeter& operator=(const DsdInputMeter&) = delete;

    // bytesPerChannel: what one input block carries of each channel (low bit
    // first). False when no run of at most maxBlocks blocks ends on a whole
    // PCM frame, or the bit rate is not a whole multiple of its family's rate.
    bool Open(int bitRate, int bytesPerChannel, int maxBlocks);
    // The meters' PCM rate for a bit rate: 44.1 or 48 kHz, by its family.
    static int PcmRateFor(int bitRate) { return bitRate % 44100 == 0 ? 44100 : 48000; }
    // PCM frames one conversion gives.
    int FramesPerConversion() const { return frames_; }
    // One input block of steps; the PCM frames now in Floats(), 0 while
    // gathering or after the converter stopped answering.
    int Add(const unsigned char* steps, int bytesPerStep);
    // Interleaved left/right pairs of full scale 1.0.
    float* Floats() { return floats_.data(); }

private:
    std::unique_ptr<CDSDtoPCMBuf> converter_;
    HANDLE events_[2] = {nullptr, nullptr};
    // Left channel's bytes in the first half, the right's in the second.
    std::vector<unsigned char> gathered_;
    std::vector<std::int16_t> pcm_;
    std::vector<float> floats_;
    int frames_ = 0;
    int bytesPerChannel_ = 0;
    int blocks_ = 0;
    int filled_ = 0;
    // The converter may still write into pcm_ after a missed answer.
    bool abandoned_ = false;
};
