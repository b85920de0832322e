// Estimates the period of a buzz: the input is whitened, a bank of
// recursive combs runs at candidate lags around the current period, the
// candidates are scored by their output energy over the last blocks, and the
// period follows the best one under a slew limit.
#pragma once

#include "restoration/debuzz/LagRing.h"
#include "restoration/debuzz/SpectralFrame.h"

#include <atomic>
#include <cstdint>
#include <vector>

class CBuzzTracker {
public:
    static constexpr int kHistoryBlocks = 11;

    explicit CBuzzTracker(bool secondary = false) : isSecondary_(secondary) {}

    // Sizes everything for the rate and block and the current search width.
    void Rebuild(double fs, int N, bool force);
    void SetSecondary(bool secondary) { isSecondary_ = secondary; }
    void SetNominalFrequency(double hz);
    void SetHeld(bool held);
    // 0, 1 or 2: narrow, hold-wide or widest search. Safe from any thread:
    // the audio thread takes it at the start of its next block and rebuilds
    // the search there, so no block ever meets storage being replaced.
    void SetSearchWidth(int mode);
    void SetWhitenTop(double kHz);
    void Reset();
    void Process(const float* const* block, int channels);

    double PeriodOut() const { return periodOut_; }
    double Confidence() const { return confidence_; }
    double Estimate() const { return estimate_; }
    double PeriodNow() const { return periodNow_; }
    double NominalPeriod() const { return nominalPeriod_; }
    double OctaveFactor() const { return octaveFactor_; }
    int HalfWidth() const { return halfWidth_; }
    int LagStep() const { return lagStep_; }
    double WhitenTopHz() const { return whitenTopHz_; }
    int WhitenedRingSize() const { return whitenedRingSize_; }
    int CandidateRingSize() const { return candidateRingSize_; }

private:
    int HalfWidthFor(int maxHalfWidth) const;
    // A fresh search around the nominal period with the current width.
    void Relayout();
    void ClearCandidate(int slot);
    void MoveLagWindow();
    void ScoreCandidates(int length);

    bool isSecondary_ = false;
    bool held_ = false;
    bool glide_ = false;
    bool locked_ = false;
    bool recentre_ = false;
    std::atomic<int> requestedWidth_{58};
    double fs_ = 44100.0;
    int N_ = 0;
    double nominalHz_ = 50.0;
    double whitenTopHz_ = 6000.0;
    int stepLimit_ = 2;
    double octaveFactor_ = 1.0;
    double nominalPeriod_ = 882.0;
    double estimate_ = 882.0;
    double periodNow_ = 882.0;
    double target_ = 882.0;
    int lagStep_ = 1;
    int halfWidth_ = 13, lagCount_ = 27;
    int maxHalfWidth_ = 58;
    int lagLow_ = 0, lagHigh_ = 0, lagCentre_ = 0;
    int minPeriod_ = 0, maxPeriod_ = 0;
    int subLen_ = 32;
    int historyIndex_ = 0;
    double peakScore_ = 0.0;
    double confidence_ = 0.0;
    double inputPeak_ = 0.0;
    double combFeedback_ = 0.0, combFeed_ = 0.0;
    double slewBase_ = 0.0;
    double periodOut_ = 882.0;
    int whitenedRingSize_ = 0, candidateRingSize_ = 0;
    uint32_t seed_ = 1;

    CSpectralFrame frame_;
    LagRing whitened_;
    std::vector<LagRing> rings_;
    std::vector<double> history_; // per slot kHistoryBlocks energies
    std::vector<int> slot_;
    std::vector<int> spareSlots_; // scratch of twice the candidates for a window move
    std::vector<double> scores_, sums_, mono_, gains_, white_;
};
