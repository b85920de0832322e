// The base of the restoration engines: it gathers the host's float blocks
// into frames of the engine's length (1024 samples below 50 kHz, else 2048),
// runs the engine once per frame, and hands the engine's double frames back
// as host blocks, with a smoothed input and output gain, peak meters, and a
// dry path delayed by exactly the reported latency for bypass.
#pragma once

#include "restoration_dsp/SampleBuffer.h"

class RestoreDSPBase {
public:
    RestoreDSPBase() = default;
    virtual ~RestoreDSPBase() = default;
    RestoreDSPBase(const RestoreDSPBase&) = delete;
    RestoreDSPBase& operator=(const RestoreDSPBase&) = delete;

    virtual void SetBypass(bool bypassed) = 0;
    // Input left, input right, output left, output right; returns 4. Does not clear.
    virtual int GetLevels(float* levels);
    virtual void PrepareChannels(double sampleRate, int channels, int frameLength);
    // The engine's own delay in samples.
    virtual int GetLatency() const { return 0; }
    virtual void Reset() {}
    // One frame of every channel in use.
    virtual void ProcessBlock(float* const* frames);
    // Two frames of frame-length samples (the second unused in mono), or null.
    virtual double* const* GetOutputs() { return nullptr; }
    virtual void ProcessOutputStereo(double left, double right, float* outLeft, float* outRight);
    virtual void ProcessOutputMono(double sample, float* out);

    void Configure(double sampleRate, int channels, int hostBlockSize);
    // The input blocks take the input gain in place; outputs may be the inputs.
    void ProcessStereo(float* inLeft, float* inRight, float* outLeft, float* outRight, int n, bool bypass);
    void ProcessMono(float* in, float* out, int n, bool bypass);

    int GetNumChannels() const { return channels_; }
    int GetReportedLatency() const { return reportedLatency_; }
    double GetSampleRate() const { return sampleRate_; }
    int GetFrameLength() const { return frameLength_; }
    int GetHostBlockSize() const { return hostBlockSize_; }
    void SetInputGain(float linear) { inputGainTarget_ = linear; }
    void SetOutputGain(float linear) { outputGainTarget_ = linear; }
    void ClearLevels();

    // 1 up to 51 000 Hz, 2 up to 102 000 Hz, else 4.
    static int RateMultiplier(double sampleRate);
    // 48 000, 96 000 or 192 000 Hz.
    static double RateFamilyBase(double sampleRate);

private:
    void ProcessChunk(float* const* in, float* const* out, int channels, int n, bool bypass);

    int channels_ = 0;
    double sampleRate_ = 0.0;
    float outputGainTarget_ = 1.0f;
    float outputGain_ = 1.0f;
    double muteGainTarget_ = 1.0;
    double muteGain_ = 1.0;
    int muteCountdown_ = 0;
    float outputPeak_[2] = {};
    float inputGainTarget_ = 1.0f;
    float inputGain_ = 1.0f;
    float inputPeak_[2] = {};
    CFSampleBuffer inputFifo_;
    CSampleBuffer outputFifo_;
    CDelay dryDelay_;
    int frameLength_ = 1024;
    int hostBlockSize_ = 1024;
    int hop_ = 1024;
    int reportedLatency_ = 0;
    float floatOffset_ = 7e-15f;
    double doubleOffset_ = 7e-15;
    double smoothing_ = 0.00390625;
    double smoothingBase_ = 256.0;
    bool resetPending_ = true;
};
