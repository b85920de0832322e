// Level meter: rings of recent absolute sample values read as 0..255.
#pragma once

#include <cstdint>
#include <memory>

#include "VxWaveCore/Export.h"
#include "VxWaveCore/Locks.h"

class VXWAVECORE_API CMixerVU {
public:
    CMixerVU();
    CMixerVU(const CMixerVU&) = delete;
    CMixerVU& operator=(const CMixerVU&) = delete;

    // (Re)allocates two zeroed rings of `length` entries; callers pass the
    // sample rate so the rings hold one second. The second value (the
    // callers' latency) plays no part in the reading.
    void Init(std::uint32_t length, int latency);
    // Stores |left| and |right| at the write index; nothing before Init.
    void Process(float left, float right);
    // `frames` pairs of the two planes, as that many calls of Process.
    void ProcessBlock(const float* left, const float* right, int frames);
    // Readings of the peak over the last fifth of the ring ending at
    // `position`: 0 at -37 dB or silence, 219 at 0 dB, 255 at +6 dB.
    void GetLevelMeter(unsigned char* left, unsigned char* right, std::int64_t position);

    static float dB2lin(float dB);

private:
    std::unique_ptr<float[]> m_left;
    std::unique_ptr<float[]> m_right;
    std::uint32_t m_length = 44100;
    std::uint32_t m_writeIndex = 0;
    CQVTCritSec m_lock;
};

// The process-wide output meter; it exists for the whole process and is never freed.
VXWAVECORE_API CMixerVU* wpGetMixerOutVU();
