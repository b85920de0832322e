#include "restoration/debuzz/BuzzTracker.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidestSearch = 103;

int RoundInt(double x)
{
    return static_cast<int>(std::lround(x));
}

} // namespace

int CBuzzTracker::HalfWidthFor(int maxHalfWidth) const
{
    int width = 8;
    if (maxHalfWidth >= 13 && minPeriod_ - stepLimit_ * 13 >= subLen_) {
        width = 13;
        while (width + 5 <= maxHalfWidth && minPeriod_ - stepLimit_ * (width + 5) >= subLen_)
            width += 5;
    }
    if (fs_ > 50000.0)
        width = width / 2 + 1;
    return std::max(width, 13);
}

void CBuzzTracker::Rebuild(double fs, int N, bool force)
{
    if (!force && fs == fs_ && N == N_)
        return;
    fs_ = fs;
    N_ = N;
    minPeriod_ = static_cast<int>(fs / 160.0);
    maxPeriod_ = RoundInt(fs / 20.0);
    lagStep_ = fs <= 50000.0 ? 1 : 2;
    subLen_ = N / 32;
    // Storage for the widest search, so a width change never allocates.
    const int widest = HalfWidthFor(kWidestSearch);
    const int maxLags = 2 * widest + 1;
    whitenedRingSize_ = maxPeriod_ + N + 2 * widest + 2;
    candidateRingSize_ = maxPeriod_ + N + 4 * widest + 1;
    frame_.Prepare(N);
    whitened_.Allocate(whitenedRingSize_ + lagStep_ * widest + 2);
    for (auto& ring : rings_)
        ring.Allocate(candidateRingSize_ + lagStep_ * widest + 2);
    history_.assign(static_cast<size_t>(maxLags * kHistoryBlocks), 0.0);
    slot_.assign(static_cast<size_t>(maxLags), 0);
    spareSlots_.assign(static_cast<size_t>(2 * maxLags), 0);
    scores_.assign(static_cast<size_t>(maxLags), 1.0);
    sums_.assign(static_cast<size_t>(maxLags), 0.0);
    mono_.assign(static_cast<size_t>(N), 0.0);
    white_.assign(static_cast<size_t>(N), 0.0);
    gains_.assign(static_cast<size_t>(N + 1), 0.0);
    nominalPeriod_ = fs / (nominalHz_ / octaveFactor_);
    maxHalfWidth_ = requestedWidth_.load(std::memory_order_acquire);
    Relayout();
}

void CBuzzTracker::Relayout()
{
    halfWidth_ = HalfWidthFor(maxHalfWidth_);
    lagCount_ = 2 * halfWidth_ + 1;
    // Candidate lines are made for the widest search used so far and kept,
    // so only a first widening on the audio thread allocates.
    const size_t have = rings_.size();
    if (static_cast<size_t>(lagCount_) > have) {
        const int widest = HalfWidthFor(kWidestSearch);
        rings_.resize(static_cast<size_t>(lagCount_));
        for (size_t k = have; k < rings_.size(); ++k)
            rings_[k].Allocate(candidateRingSize_ + lagStep_ * widest + 2);
    }
    // Slots beyond the candidates in use are cleared when a window move brings them in.
    for (int k = 0; k < lagCount_; ++k) {
        slot_[static_cast<size_t>(k)] = k;
        ClearCandidate(k);
        scores_[static_cast<size_t>(k)] = 0.0;
    }
    historyIndex_ = 0;
    periodNow_ = target_ = estimate_ = nominalPeriod_;
    slewBase_ = lagStep_ * halfWidth_ * N_ / fs_;
    lagCentre_ = RoundInt(fs_ / nominalPeriod_);
    lagLow_ = lagCentre_ - lagStep_ * halfWidth_;
    lagHigh_ = lagCentre_ + lagStep_ * halfWidth_;
    MoveLagWindow();
}

void CBuzzTracker::ClearCandidate(int slot)
{
    rings_[static_cast<size_t>(slot)].Clear();
    std::fill_n(history_.begin() + static_cast<std::ptrdiff_t>(slot * kHistoryBlocks), kHistoryBlocks, 0.0);
}

void CBuzzTracker::SetNominalFrequency(double hz)
{
    nominalHz_ = hz;
    double b = hz;
    const double limit = isSecondary_ ? 40.0 : 160.0;
    while (b > limit)
        b /= 2.0;
    octaveFactor_ = hz / b;
    nominalPeriod_ = target_ = fs_ / b;
    locked_ = false;
    if (held_) {
        glide_ = true;
    } else if (!(std::fabs(nominalPeriod_ - estimate_) < halfWidth_)) {
        recentre_ = true;
        confidence_ = 0.0;
    }
}

void CBuzzTracker::SetHeld(bool held)
{
    held_ = held;
    if (held)
        glide_ = false;
}

void CBuzzTracker::SetSearchWidth(int mode)
{
    const int width = mode <= 0 ? 13 : mode == 1 ? 58 : kWidestSearch;
    requestedWidth_.store(width, std::memory_order_release);
}

void CBuzzTracker::SetWhitenTop(double kHz)
{
    whitenTopHz_ = kHz < 2.0 ? 2000.0 : kHz > 6.0 ? 6000.0 : kHz * 1000.0;
}

void CBuzzTracker::Reset()
{
    frame_.Reset();
    whitened_.Clear();
    for (int k = 0; k < lagCount_; ++k)
        ClearCandidate(slot_[static_cast<size_t>(k)]);
    std::fill(scores_.begin(), scores_.end(), 1.0);
    historyIndex_ = 0;
}

void CBuzzTracker::MoveLagWindow()
{
    const int steps = (RoundInt(periodNow_) - lagCentre_) / lagStep_;
    lagCentre_ += lagStep_ * steps;
    lagLow_ = lagCentre_ - lagStep_ * halfWidth_;
    lagHigh_ = lagCentre_ + lagStep_ * halfWidth_;
    if (steps == 0)
        return;
    const int count = lagCount_;
    if (std::abs(steps) >= count) {
        for (int k = 0; k < count; ++k) {
            ClearCandidate(slot_[static_cast<size_t>(k)]);
            scores_[static_cast<size_t>(k)] = 0.0;
        }
        return;
    }
    // Candidates keep their storage as the window slides; those that come new
    // take the storage of those that left, emptied.
    int* old = spareSlots_.data();
    int* freed = old + count;
    int freedCount = 0;
    std::copy(slot_.begin(), slot_.begin() + count, old);
    std::copy(scores_.begin(), scores_.begin() + count, sums_.begin());
    for (int j = 0; j < count; ++j)
        if (j - steps < 0 || j - steps >= count)
            freed[freedCount++] = old[j];
    int nextFreed = 0;
    for (int k = 0; k < count; ++k) {
        const int from = k + steps;
        if (from >= 0 && from < count) {
            slot_[static_cast<size_t>(k)] = old[from];
            scores_[static_cast<size_t>(k)] = sums_[static_cast<size_t>(from)];
        } else {
            const int slot = freed[nextFreed++];
            slot_[static_cast<size_t>(k)] = slot;
            ClearCandidate(slot);
            scores_[static_cast<size_t>(k)] = 0.0;
        }
    }
}

void CBuzzTracker::ScoreCandidates(int length)
{
    const double* w = white_.data();
    // Each comb is a recursion at its own lag; its ring holds its past output.
    const double O = combFeedback_, S = combFeed_;
    for (int k = 0; k < lagCount_; ++k) {
        const int lag = lagLow_ + k * lagStep_;
        const int slot = slot_[static_cast<size_t>(k)];
        LagRing& ring = rings_[static_cast<size_t>(slot)];
        double energy = 0.0;
        for (int n = 0; n < length; ++n) {
            const double past = n >= lag ? w[n - lag] : whitened_.Back(lag - n);
            const double y = S * (w[n] + past) + O * ring.Back(lag);
            ring.Write(y);
            energy += y * y;
        }
        history_[static_cast<size_t>(slot * kHistoryBlocks + historyIndex_)] = energy + 1e-15;
    }
    for (int n = 0; n < length; ++n)
        whitened_.Write(w[n]);

    double low = 0.0, high = 0.0;
    for (int k = 0; k < lagCount_; ++k) {
        const double* h = &history_[static_cast<size_t>(slot_[static_cast<size_t>(k)] * kHistoryBlocks)];
        double sum = 0.0;
        for (int b = 0; b < kHistoryBlocks; ++b)
            sum += h[b];
        if (k == halfWidth_)
            sum += 1e-14;
        sums_[static_cast<size_t>(k)] = sum;
        low = k == 0 ? sum : std::min(low, sum);
        high = k == 0 ? sum : std::max(high, sum);
    }
    double total = 0.0;
    for (int k = 0; k < lagCount_; ++k) {
        double& score = scores_[static_cast<size_t>(k)];
        score = (sums_[static_cast<size_t>(k)] - low) / (high - low + 1.0) + 1e-14;
        total += score;
    }
    for (int k = 0; k < lagCount_; ++k)
        scores_[static_cast<size_t>(k)] /= total;
    historyIndex_ = (historyIndex_ + 1) % kHistoryBlocks;
}

void CBuzzTracker::Process(const float* const* block, int channels)
{
    const int wanted = requestedWidth_.load(std::memory_order_acquire);
    if (wanted != maxHalfWidth_) {
        maxHalfWidth_ = wanted;
        Relayout();
    }
    const int N = N_;
    if (recentre_) {
        periodNow_ = nominalPeriod_;
        for (int k = 0; k < lagCount_; ++k)
            ClearCandidate(slot_[static_cast<size_t>(k)]);
        MoveLagWindow();
        recentre_ = false;
    }

    double* x = mono_.data();
    for (int n = 0; n < N; ++n)
        x[n] = channels > 1 ? static_cast<double>(block[0][n]) + block[1][n] : block[0][n];
    inputPeak_ = *std::max_element(x, x + N);
    // A little dither keeps the whitening finite on digital silence and pure tones.
    for (int n = 0; n < N; ++n) {
        seed_ = seed_ * 214013u + 2531011u;
        const int r = static_cast<int>((seed_ >> 16) & 0x7fff);
        x[n] += r * inputPeak_ * 0.001 / 32767.0;
    }

    frame_.Analyse(x);
    const double* power = frame_.Power();
    const int top = std::min(N, RoundInt(whitenTopHz_ / (fs_ / 2.0) * (N + 1)));
    for (int k = 0; k <= top; ++k)
        gains_[static_cast<size_t>(k)] = 1.0 / std::sqrt(power[k] + 1e-6);
    double fade = 1.0;
    for (int k = top + 1; k <= N; ++k) {
        fade *= 0.8;
        gains_[static_cast<size_t>(k)] = fade;
    }
    frame_.Resynthesise(gains_.data(), white_.data(), nullptr);

    const double U = lagLow_ + lagStep_ * halfWidth_;
    const double V = U / (U - lagStep_) + 1.0;
    const double e = std::cos(M_PI * V);
    const double c = (4.0 - e) / 3.0;
    const double W = std::sqrt(c * c - 1.0);
    combFeedback_ = c - W;
    combFeed_ = (1.0 - combFeedback_) / 2.0;
    ScoreCandidates(N);

    int peak = -1;
    for (int k = 4; k <= lagCount_ - 5; ++k)
        if (peak < 0 || scores_[static_cast<size_t>(k)] > scores_[static_cast<size_t>(peak)])
            peak = k;
    if (peak < 0)
        peak = halfWidth_;
    peakScore_ = scores_[static_cast<size_t>(peak)];
    double weighted = 0.0, weights = 0.0;
    for (int k = std::max(0, peak - 4); k <= std::min(lagCount_ - 1, peak + 4); ++k) {
        const double wgt = scores_[static_cast<size_t>(k)] + 0.1;
        weighted += (lagLow_ + k * lagStep_) * wgt;
        weights += wgt;
    }
    estimate_ = std::clamp(weighted / weights, static_cast<double>(lagLow_), static_cast<double>(lagHigh_));
    estimate_ = std::clamp(estimate_, static_cast<double>(minPeriod_), static_cast<double>(maxPeriod_));

    if (!held_) {
        if (std::fabs(nominalPeriod_ - periodNow_) < 4.0) {
            target_ = estimate_;
            locked_ = true;
        } else {
            target_ = locked_ ? estimate_ : nominalPeriod_;
        }
    }
    confidence_ = lagCount_ * peakScore_ / 1000.0;

    const double distance = std::fabs(target_ - periodNow_);
    double slew;
    if (held_)
        slew = glide_ ? distance * 0.1 + 0.01 : 0.0;
    else if (distance < halfWidth_ / 2)
        slew = std::max(0.1 * slewBase_, confidence_ * slewBase_);
    else
        slew = distance * 0.1 + 0.01;
    if (distance < slew)
        periodNow_ = target_;
    else
        periodNow_ += target_ > periodNow_ ? slew : -slew;
    periodNow_ = std::clamp(periodNow_, static_cast<double>(lagLow_), static_cast<double>(lagHigh_));
    periodNow_ = std::clamp(periodNow_, static_cast<double>(minPeriod_), static_cast<double>(maxPeriod_));
    MoveLagWindow();

    double tracked = periodNow_ / octaveFactor_;
    double nominal = nominalPeriod_ / octaveFactor_;
    while (tracked <= subLen_ + 1)
        tracked *= 2.0;
    while (nominal <= subLen_ + 1)
        nominal *= 2.0;
    periodOut_ = held_ ? nominal : tracked;
}
