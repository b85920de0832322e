// One channel of the phase-vocoder pitch shifter: Hann-windowed frames,
// bin frequencies from phase advance, bins moved by the pitch ratio,
// overlap-added back.
#pragma once

#include <memory>

#include "VxWaveCore/Export.h"
#include "VxWaveCore/FFTWrapper.h"

class VXWAVECORE_API CSmoothPitchShiftUnit {
public:
    CSmoothPitchShiftUnit();
    virtual ~CSmoothPitchShiftUnit();
    // The frame buffers and FFT tables belong to one unit.
    CSmoothPitchShiftUnit(const CSmoothPitchShiftUnit&) = delete;
    CSmoothPitchShiftUnit& operator=(const CSmoothPitchShiftUnit&) = delete;

    // Restarts from silence with frames of n samples and n / overlap hop.
    void Init(int n, float sampleRate, int overlap);
    void PitchShift(float ratio, int count, const float* input, float* output);
    // What is left in the accumulator, at most n samples over all calls.
    void Flush(int count, float* output, int* written);
    void SetBypassMode(int bypass) { m_bypassMode = bypass; }

private:
    void ProcessFrame(float ratio);
    void AnalyzeMagnitudeAndFreq(const float* re, const float* im);
    void ScalePitch(float ratio);
    void CreateShiftedVector();
    float GatheredMagnitude(int bin, float ratio) const;

    int m_frameSize = 0;
    int m_log2FrameSize = 0;
    int m_hop = 0;
    int m_flushRemaining = 0;
    int m_flushPosition = 0;
    int m_firstFrame = 1;
    float m_sampleRate = 44100.0f;
    int m_overlapFactor = 1;
    std::unique_ptr<float[]> m_window;
    std::unique_ptr<float[]> m_frameRe;
    std::unique_ptr<float[]> m_frameIm;
    std::unique_ptr<float[]> m_lastPhase;
    std::unique_ptr<float[]> m_analysisMagnitude;
    std::unique_ptr<float[]> m_analysisFrequency;
    std::unique_ptr<float[]> m_synthesisMagnitude;
    std::unique_ptr<float[]> m_synthesisFrequency;
    std::unique_ptr<float[]> m_phaseSum;
    std::unique_ptr<int[]> m_synthesisSource;
    std::unique_ptr<float[]> m_inputFifo;
    std::unique_ptr<float[]> m_outputAccumulator;
    int m_readPosition = 0;
    int m_fillCount = 0;
    int m_bypassMode = 0;
    CFFTWrapper m_fft;
};
