// Stereo fader with a balance law that folds one channel into the other.
#pragma once

#include "VxWaveCore/Export.h"
#include "VxWaveCore/Locks.h"

// Every operation takes the object's own lock, so the user-interface thread
// may move faders while audio threads process frames.
class VXWAVECORE_API CFaderPan {
public:
    CFaderPan();
    CFaderPan(const CFaderPan&) = delete;
    CFaderPan& operator=(const CFaderPan&) = delete;

    // Linear gain, 1.0 = unity.
    void SetFader(float gain);
    // 0.0 full left, 0.5 centre, 1.0 full right.
    void SetPan(float position);
    // One frame (left, right); input and output may be the same pair.
    void process(float* const input, float* const output);
    // `frames` frames of two planes at one lock and one reading of the gains;
    // the outputs may be the inputs.
    void ProcessBlock(const float* left, const float* right, float* outLeft, float* outRight, int frames);

private:
    void UpdateCrossGains();

    float m_fader = 1.0f;
    float m_leftPan = 1.0f;
    float m_rightPan = 1.0f;
    float m_leftToLeft = 1.0f;
    float m_leftToRight = 0.0f;
    float m_rightToLeft = 0.0f;
    float m_rightToRight = 1.0f;
    CQVTCritSec m_lock;
};

// The process-wide faders: they exist for the whole process (usable from
// other modules' static initialisers and exit paths) and are never freed.
VXWAVECORE_API CFaderPan* wpGetFaderPan();       // output fader and pan
VXWAVECORE_API CFaderPan* wpGetFaderTrim();      // trim, applied by the bit convertor
VXWAVECORE_API CFaderPan* wpGetInputFaderPan();  // input fader and pan
