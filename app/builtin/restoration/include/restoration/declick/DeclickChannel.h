// One channel of the de-click engine: pops repaired in the input history,
// then the signal split into its tonal peaks and a residual, and clicks and
// crackle found and repaired in the residual only, so sharp tones are not
// taken for clicks.
#pragma once

#include "restoration/declick/ClickDetection.h"
#include "restoration_dsp/FftSetup.h"
#include "restoration_dsp/RestoreMath.h"

#include <vector>

class DeclickChannel {
public:
    static constexpr int kPopOrder = 160;

    void Prepare(double rate, int block);
    void Reset();
    void Process(const float* block);
    double* Output() { return output_.data(); }
    int Latency() const { return 2 * kPopOrder + block_ + 2 * gap_; }

    // Acceptance ratios and detection threshold factors of the three stages.
    double popRatio = 0.0, clickRatio = 0.0, crackleRatio = 0.0;
    double popThreshold = 0.0, clickThreshold = 0.0, crackleThreshold = 0.0;
    bool popOn = false, clickOn = false, crackleOn = false;

    // What the stages found since the activity meters were last read.
    int clickCount = 0;
    int crackleCount = 0;
    double popActivity = 0.0;

private:
    void PopStage();
    void TonalSplit();
    // Clicks or crackle in the residual line; returns how many were accepted.
    int ResidualStage(int lags, int detectOrder, int repairOrder, int kind, const declick::DetectionLimits& limits,
                      double ratio, bool repair);
    void Autocorrelate(const double* x, int lags);

    double rate_ = 0.0;
    int block_ = 0;
    int gap_ = 0;
    int historyLength_ = 0; // A: 2B + h + 2P
    int lineLength_ = 0;    // T and R: h + 2P + B
    int measureLength_ = 0; // L: B + h
    int peakCount_ = 0;

    std::vector<double> history_;
    std::vector<double> blocks_[3];
    int newest_ = 2;
    std::vector<double> frame_, spectrum_, power_, mask_, window_, synthesis_, overlap_;
    std::vector<double> tonal_, residual_;
    std::vector<double> measure_;
    std::vector<declick::ClickEvent> events_;
    std::vector<double> r_, a_, detectA_;
    std::vector<double> row_, rows_, factorWork_, repairWork_;
    std::vector<double> output_;
    std::vector<declick::TonalPeak> peaks_;
    Percentile quartile_;
    FftSetup fft_;
};
