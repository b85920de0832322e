// The noise profile of one de-noiser channel: learned from the minimum
// statistics of the signal's power spectrum (while tracking) or held
// (frozen), smoothed across frequency and shaped by frequency weights.
#pragma once

#include "vecprim/AlignedBuffer.h"

class NoiseProfile {
public:
    static constexpr int kMaxBins = 4096;
    static constexpr double kBlend = 0.25;

    // B = n + 1 bins; false when the arrays cannot be had.
    bool Prepare(int n, double sampleRate);
    // Clears the raw, smoothed, weighted and linked profiles.
    void ClearProfiles();

    // One frame's minimum spectrum M (B values): the raw profile follows it.
    void Update(const double* minimum);
    void SmoothAcrossFrequency();
    // weighted = weights x smoothed.
    void ApplyWeights();
    void BuildWeights();

    void SetSmoothing(double percent);
    void SetWeightExponents(double lowRamp, double highTaper);
    void SetTrack(bool track) { track_ = track; }
    void SetValid(bool valid) { valid_ = valid; }
    void SetSensitivityDb(double db);

    bool IsTracking() const { return track_; }
    bool IsValid() const { return valid_; }
    int Bins() const { return bins_; }
    int RankWidth() const { return width_; }
    int WidestRankWidth() const { return widest_; }
    double SensitivityFactor() const { return sensitivity_; }
    double* Raw() { return raw_.data(); }
    double* Smoothed() { return smoothed_.data(); }
    double* Weighted() { return weighted_.data(); }
    double* Linked() { return linked_.data(); }
    const double* Weights() const { return weights_.data(); }

private:
    void RankMinimum(const double* in, double* out) const;
    void RawFromLastInput();

    double sampleRate_ = 0.0;
    int n_ = 0;
    int bins_ = 0;
    vecprim::AlignedBuffer<double> lastInput_;
    vecprim::AlignedBuffer<double> localMinimum_;
    vecprim::AlignedBuffer<double> blended_;
    vecprim::AlignedBuffer<double> raw_;
    vecprim::AlignedBuffer<double> smoothed_;
    vecprim::AlignedBuffer<double> weights_;
    vecprim::AlignedBuffer<double> weighted_;
    vecprim::AlignedBuffer<double> linked_;
    bool valid_ = true;
    bool track_ = false;
    double lowRampExponent_ = 0.0;
    double highTaperExponent_ = 1.0;
    double smoothing_ = 0.5;
    int widest_ = 9;
    int narrowest_ = 1;
    int width_ = 5;
    double epsilon_ = 0.0;
    double sensitivity_ = 6.0;
};
