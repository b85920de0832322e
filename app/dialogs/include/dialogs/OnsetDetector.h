// Finding the attacks in stereo audio: one-second chunks, a 20 ms Hann
// window in half-window steps, and a peak of the spectral flux that rises
// clearly above its neighbours. A chunk is cut right after an onset and the
// search goes on from there.
#pragma once

#include <complex>
#include <cstdint>
#include <deque>
#include <vector>

class OnsetDetector {
public:
    OnsetDetector();

    void Reset();
    // The window is 20 ms of the rate (even); a chunk is one second.
    void SetSampleRate(int rate);
    // Frames of the stretch analysed; the last block ends it.
    void SetLength(int frames);
    // One block of float frames (-1..1).
    void AnalyzeBlock(const float* left, const float* right, int frames);

    int GetResultCount() const { return static_cast<int>(results_.size()); }
    // The advances of results 0..index, one frame after the onset of an
    // onset result; -1 for an index not below the count.
    int GetResultAdvanceSum(int index) const;
    bool IsResultOnset(int index) const { return results_.at(static_cast<std::size_t>(index)).onset; }
    int WindowLength() const { return window_; }

private:
    struct Result {
        int advance;
        bool onset;
    };

    // Frames of the chunk consumed (onset: one past it) and whether one was found.
    int Detect(int frames, bool* onset);
    int PeakTest(const std::vector<double>& values, int i, int centre) const;
    void MakeHannTable();

    int rate_ = 44100;
    int window_ = 882;
    int fftSize_ = 1024;
    bool lastChunk_ = false;
    int consumed_ = 0;
    int length_ = 0;
    int filled_ = 0;
    std::vector<float> buffer_; // pre-roll of kPreRoll stereo frames, then the chunk
    std::vector<int> hann_;
    std::vector<double> flux_, absoluteFlux_;
    std::vector<std::complex<double>> spectrum_;
    std::vector<double> previous_, beforePrevious_;
    std::deque<Result> results_;
};

// In-place radix-2 transform of a power-of-two count, scaled by 1/sqrt(N).
void ComplexFFT(std::complex<double>* values, int count, bool forward);
