// A half-overlapped short-time spectrum of hop H: each block shifts a 2H
// Hann-windowed frame, and the resynthesis weights rebuild the block a hop
// later exactly when every bin keeps its gain of 1.
#pragma once

#include "restoration_dsp/FftSetup.h"

#include <vector>

class CSpectralFrame {
public:
    void Prepare(int hop);
    void Reset();
    void Analyse(const double* block);
    // Bin powers of the last analysis, hop + 1 of them.
    const double* Power() const { return power_.data(); }
    // The frame's oldest hop samples through the bin gains (output), and what
    // the gains took out of them (residual); either may be null.
    void Resynthesise(const double* gains, double* output, double* residual);
    int Hop() const { return hop_; }

private:
    int hop_ = 0;
    std::vector<double> input_, frame_, spectrum_, power_, window_, weights_, tail_, out_;
    FftSetup fft_;
};
