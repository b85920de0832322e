// The "auto level" step of CD preparation: a stereo look-ahead peak limiter
// and the three passes (analysis, normalisation, limiting) over one file.
#pragma once

#include "VxWaveCore/Dither.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

// A one-pole follower that covers 98 % of a step in its time.
class CMixmizeFastEnvelope {
public:
    CMixmizeFastEnvelope(double timeMs, double sampleRate);
    void SetTime(double ms);
    double GetTime() const { return timeMs_; }
    void SetSampleRate(double hz);
    double GetSampleRate() const { return sampleRate_; }
    double Coefficient() const { return coefficient_; }

private:
    void UpdateCoefficient();
    double sampleRate_;
    double timeMs_;
    double coefficient_ = 0.0;
};

class CMixmize {
public:
    static constexpr int kLookAhead = 256;

    CMixmize();
    void SetThreshold(double db);
    void SetAttack(double ms);
    void SetRelease(double ms);
    void SetOutputGain(float gain);
    // One frame, without the output gain and dither Process adds.
    void ProcessSample(double& left, double& right);
    // Separate left and right arrays; in and out may be the same. The same
    // frames give the same output however they are split into calls.
    void Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight, int frames);
    double Threshold() const { return threshold_; }

private:
    void FollowEnvelopes(const float (&input)[2][kLookAhead], double (&gain)[2][kLookAhead], int n);
    void DelayAndLimit(int c, const float* input, const double* gain, double scale, float* out, int n);

    std::mutex lock_;
    double thresholdDb_ = 0.0;
    double threshold_ = 1.0;
    CMixmizeFastEnvelope attack_[2];
    CMixmizeFastEnvelope release_[2];
    double envelope_[2] = {1.0, 1.0};
    float ring_[2][kLookAhead] = {};
    int writeIndex_ = 0;
    float inputGain_ = 1.0f;
    float outputGain_ = 1.0f;
    CDither dither_;
};

// Called per block of frames with (done, total) and the pass: 1 the
// analysis, then 3 the limiter (2 the copy of a silent source); 0 stops the job.
using MaximiseProgress = std::function<int(long long done, long long total, int step)>;

struct MaximiseAnalysis {
    double thresholdDb = 0.0;
    double normaliseGain = 1.0;
    bool silent = false; // no sample above zero: nothing to raise
};

// The analysis pass over frames as they come: the running peak since the
// start, averaged per second. Fed by the job itself, or by whatever writes
// the file, so that the job need not read it once more.
class MaximiseAnalyser {
public:
    explicit MaximiseAnalyser(int bits);
    // Interleaved frames of 1 or 2 channels; a mono frame counts as both.
    void Add(const std::int32_t* samples, std::int64_t frames, int channels);
    MaximiseAnalysis Result() const;

private:
    double scale_;
    std::int64_t peakUnits_ = 0;
    double peak_ = 0.0, accumulator_ = 0.0, sum_ = 0.0;
    std::int64_t inSecond_ = 0, seconds_ = 0;
};

class MaximiseJob {
public:
    explicit MaximiseJob(std::string workFolder) : workFolder_(std::move(workFolder)) {}
    void SetProgress(MaximiseProgress progress) { progress_ = std::move(progress); }
    // 1 with the maximised file in GetOutputPath, 0 on failure or cancel. A
    // silent source is copied as it is, since it has no level to raise.
    // With `known`, the source's analysis made as it was written, the
    // analysis pass is skipped.
    int Run(const std::string& sourcePath, const MaximiseAnalysis* known = nullptr);
    const std::string& GetOutputPath() const { return outputPath_; }
    const MaximiseAnalysis& Analysis() const { return analysis_; }

private:
    bool Analyse(const std::string& path);
    bool Normalise(const std::string& source, const std::string& target);
    bool Limit(const std::string& source, const std::string& target);
    std::string NewWorkPath(const char* suffix);
    bool Report(long long done, long long total, int step);

    std::string workFolder_;
    MaximiseProgress progress_;
    MaximiseAnalysis analysis_;
    std::string outputPath_;
};
