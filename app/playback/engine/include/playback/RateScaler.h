// The built-in live rate scaler (resampling each channel through a short
// Kaiser-windowed FIR with interpolated coefficients) and the time scaler's
// settings holder.
#pragma once

#include "win32/mmreg.h"

#include <mutex>
#include <vector>

class CFIRFilter {
public:
    void Init(float fs, float passEdge, float stopEdge);
    int GetTapCount() const { return static_cast<int>(taps_.size()); }
    void CopyCoefficients(float* destination) const;
    void SetOrder(int order) { order_ = order; }

private:
    void Design();

    float halfRate_ = 22050.0f;
    float pass_ = 0.0f;
    float stop_ = 0.0f;
    int order_ = 9;
    std::vector<float> taps_;
};

class CRateScalerUnit {
public:
    void SetFactor(float factor);
    void SetQuality(int quality);
    // The output count, about n x factor.
    int Process(float factor, const float* input, int n, float* output);
    int TapCount() const { return taps_; }

private:
    void Design();

    CFIRFilter filter_;
    int taps_ = 0;
    std::vector<float> history_;
    float phase_ = 0.0f;
    std::vector<float> h_;
    std::vector<float> d_;
    float factor_ = 1.0f;
    int quality_ = 1;
    std::vector<float> work_;
};

class CRateScaler {
public:
    void SetFormat(const WAVEFORMATEX& format);
    int Process(float factor, float* const* in, int n, float* const* out, int* produced);
    void SetEnabled(int on);
    int GetEnabled();
    void SetQuality(int quality);
    int GetQuality();

private:
    std::mutex lock_;
    WAVEFORMATEX format_{};
    int enabled_ = 0;
    int quality_ = 1;
    CRateScalerUnit units_[2];
    std::vector<float> scratch_[2];
};

// Holds the time scaler's settings and work buffers; no audio passes it.
class CTimeScaler {
public:
    void SetFormat(const WAVEFORMATEX& format);
    void SetEnabled(int on);
    int GetEnabled();
    void SetMode(int mode);
    int GetMode();
    void SetBlockBytes(int bytes);
    int WindowLength() const { return window_; }
    int BufferLength() const { return bufferLength_; }

private:
    std::mutex lock_;
    WAVEFORMATEX format_{};
    int enabled_ = 0;
    int mode_ = 1;
    int blockBytes_ = -1;
    int window_ = 200;
    int bufferLength_ = 0;
    std::vector<float> buffers_[4];
};
