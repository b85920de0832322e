// Shifts the pitch of a mono or stereo 32-bit float stream by cents without
// changing its length; every operation holds the object's lock so properties
// may change while the audio thread transforms.
#pragma once

#include <cstdint>

#include "VxWaveCore/Export.h"
#include "VxWaveCore/Locks.h"
#include "VxWaveCore/SmoothPitchShiftUnit.h"
#include "win32/mmreg.h"

class VXWAVECORE_API CSmoothPitchShift {
public:
    CSmoothPitchShift();
    virtual ~CSmoothPitchShift();
    CSmoothPitchShift(const CSmoothPitchShift&) = delete;
    CSmoothPitchShift& operator=(const CSmoothPitchShift&) = delete;

    // Restarts both channels from silence and applies a changed Quality.
    int SetMediaType(const WAVEFORMATEX* format);
    // A null input flushes what the frames still hold; counts are bytes.
    int Transform(const float* input, int bytes, float* output, int* writtenBytes);
    int GetCurrentLatencySample();

    int set_Activate(int value);
    int get_Activate(int* value);
    // Levels and cents in 16.16 fixed point.
    int set_InputLevel(int value);
    int get_InputLevel(int* value);
    int set_OutputLevel(int value);
    int get_OutputLevel(int* value);
    int set_OverLevelThreshold(int value);
    int get_OverLevelThreshold(int* value);
    // Reading clears the flag.
    int get_OverLevel(int* value);
    int set_Quality(int value);
    int get_Quality(int* value);
    int set_ShiftCent(int value);
    int get_ShiftCent(int* value);
    int set_BypassMode(int value);
    int get_BypassMode(int* value);

private:
    void InitInternalFilters();
    void OperateSmoothPitchShift(const float* input, int bytes, float* output);
    void SetDefaultProp();
    void Flush(int bytes, float* output, int* writtenBytes);

    CQVTCritSec m_lock;
    WAVEFORMATEX m_mediaType{};
    int32_t m_activate = 1;
    float m_inputLevelDb = 0.0f;
    float m_outputLevelDb = 0.0f;
    float m_inputGain = 1.0f;
    float m_outputGain = 1.0f;
    float m_overLevelThreshold = 2147483647.0f;
    int32_t m_overLevel = 0;
    CSmoothPitchShiftUnit m_units[2];
    float m_shiftCent = 0.0f;
    float m_ratio = 1.0f;
    int32_t m_quality = 1;
    int32_t m_overlap = 8;
    int32_t m_fftSize = 2048;
    int32_t m_bypassMode = 0;
};
