#include "restoration/declick/DeclickChannel.h"

#include "vecprim/Autocorrelation.h"

#include <algorithm>
#include <cmath>

using declick::ClickEvent;
using declick::DetectionLimits;
using declick::DetectionResult;

namespace {

constexpr int kMaxPeaks = 200;
constexpr int kMaskHalfWidth = 5;

int Round(double x)
{
    return static_cast<int>(x + 0.5);
}

int OrderFor(int size)
{
    int order = 0;
    while ((1 << order) < size)
        ++order;
    return order;
}

} // namespace

void DeclickChannel::Prepare(double rate, int block)
{
    const int P = kPopOrder;
    rate_ = rate;
    block_ = block;
    gap_ = Round(10 * 0.001 * rate);
    const int B = block_, h = gap_;
    historyLength_ = 2 * B + h + 2 * P;
    lineLength_ = h + 2 * P + B;
    measureLength_ = B + h;

    history_.assign(static_cast<size_t>(historyLength_), 0.0);
    for (auto& b : blocks_)
        b.assign(static_cast<size_t>(B), 0.0);
    frame_.assign(static_cast<size_t>(2 * B), 0.0);
    spectrum_.assign(static_cast<size_t>(2 * B + 2), 0.0);
    power_.assign(static_cast<size_t>(B + 1), 0.0);
    mask_.assign(static_cast<size_t>(B + 1), 0.0);
    window_.assign(static_cast<size_t>(2 * B), 0.0);
    HannWindow(2 * B, window_.data());
    synthesis_.assign(static_cast<size_t>(B), 0.0);
    for (int k = 0; k < B; ++k) {
        const double t = (1.0 - std::cos(M_PI * k / (B - 1))) / 2.0;
        synthesis_[static_cast<size_t>(k)] = t / ((1.0 - t) * window_[static_cast<size_t>(k + B)] + t * window_[static_cast<size_t>(k)]);
    }
    overlap_.assign(static_cast<size_t>(B), 0.0);
    tonal_.assign(static_cast<size_t>(lineLength_), 0.0);
    residual_.assign(static_cast<size_t>(lineLength_), 0.0);
    measure_.assign(static_cast<size_t>(measureLength_), 0.0);
    events_.assign(static_cast<size_t>(measureLength_ / 2 + 1), ClickEvent{});
    r_.assign(static_cast<size_t>(P + 1), 0.0);
    a_.assign(static_cast<size_t>(P), 0.0);
    detectA_.assign(static_cast<size_t>(P), 0.0);
    row_.assign(static_cast<size_t>(h + 1), 0.0);
    rows_.assign(static_cast<size_t>((h + 1) * (h + 2) / 2), 0.0);
    factorWork_.assign(static_cast<size_t>(h + 1), 0.0);
    repairWork_.assign(static_cast<size_t>(P + 3 * (h + 1)), 0.0);
    output_.assign(static_cast<size_t>(B), 0.0);
    peaks_.assign(kMaxPeaks, declick::TonalPeak{});
    quartile_.Reserve(B);
    fft_.Init(OrderFor(2 * B));
    Reset();
}

void DeclickChannel::Reset()
{
    for (auto* v : {&history_, &frame_, &spectrum_, &power_, &mask_, &overlap_, &tonal_, &residual_, &measure_, &r_,
                    &a_, &detectA_, &row_, &rows_, &factorWork_, &repairWork_, &output_})
        std::fill(v->begin(), v->end(), 0.0);
    for (auto& b : blocks_)
        std::fill(b.begin(), b.end(), 0.0);
    clickCount = 0;
    crackleCount = 0;
    popActivity = 0.0;
    peakCount_ = 0;
}

void DeclickChannel::Autocorrelate(const double* x, int lags)
{
    vecprim::Autocorrelate(x, block_, r_.data(), lags - 1);
}

void DeclickChannel::Process(const float* block)
{
    const int B = block_;
    const int P = kPopOrder;
    // The oldest copy becomes the newest; the middle one is the block the tonal split reconstructs.
    newest_ = (newest_ + 1) % 3;
    MoveDoubles(history_.data() + B, history_.data(), historyLength_ - B);
    CopyFloatToDouble(block, history_.data() + historyLength_ - B, B);

    PopStage();
    std::copy(history_.begin() + P + B, history_.begin() + P + 2 * B, blocks_[newest_].begin());
    TonalSplit();

    const int clickOrder = std::min(P, 2 * peakCount_ + 40);
    DetectionLimits clicks{clickThreshold, 3, 1, Round(0.003 * rate_), Round(0.00005 * rate_), false};
    clickCount += ResidualStage(clickOrder + 1, 8, clickOrder, 0, clicks, clickRatio, clickOn);
    DetectionLimits crackle{crackleThreshold, 3, 1, Round(0.00045 * rate_), 1, false};
    crackleCount += ResidualStage(25, 2, 24, 1, crackle, crackleRatio, crackleOn);

    for (int k = 0; k < B; ++k)
        output_[static_cast<size_t>(k)] = tonal_[static_cast<size_t>(P + k)] + residual_[static_cast<size_t>(P + k)];
}

void DeclickChannel::PopStage()
{
    const int B = block_, P = kPopOrder, L = measureLength_;
    double* x = history_.data() + P + B;
    Autocorrelate(history_.data() + P, 15);
    declick::FitModel(r_.data(), 14, detectA_.data());
    declick::ComputeResidual(x, L, detectA_.data(), 14, 0, measure_.data());
    const DetectionLimits limits{popThreshold, 4, 50, Round(0.01 * rate_), Round(0.002 * rate_), true};
    const DetectionResult found = declick::DetectEvents(measure_.data(), L, B, limits, quartile_, events_.data());
    if (found.candidates == 0)
        return;
    const double total = declick::TotalEnergy(measure_.data(), L);
    const int shortest = static_cast<int>(rate_ / 1000.0);
    int best = -1;
    int size = 0;
    for (int i = 0; i < found.count; ++i) {
        ClickEvent& ev = events_[static_cast<size_t>(i)];
        if (ev.kind != 1)
            continue;
        ev.energy = declick::EventEnergy(measure_.data(), ev);
        if (ev.length > shortest && ev.energy / ev.length > popRatio * (total - ev.energy) / (L - ev.length)) {
            size = std::max(size, ev.length);
            if (best < 0 || ev.energy > events_[static_cast<size_t>(best)].energy)
                best = i;
        }
    }
    if (best < 0)
        return;
    // Only the strongest pop of a block is repaired; the system is sized for every accepted one.
    // The pop stage's low start level grows an event over hundreds of
    // samples of noise around what carries its energy: the repair keeps to
    // that, and what is no longer than a pop must be is left to the click
    // stage, whose short repair does not rewrite 10 ms of music.
    const ClickEvent pop = declick::TrimToPeak(measure_.data(), events_[static_cast<size_t>(best)], 50);
    if (pop.length <= shortest)
        return;
    Autocorrelate(history_.data() + P, P + 1);
    declick::FitModel(r_.data(), P, a_.data());
    declick::BuildInterpolationRow(a_.data(), P, size, row_.data());
    declick::FactorToeplitz(row_.data(), size, rows_.data(), factorWork_.data());
    popActivity += pop.energy;
    if (popOn)
        declick::RepairEvent(x, pop.start, pop.length, a_.data(), P, rows_.data(), repairWork_.data());
}

void DeclickChannel::TonalSplit()
{
    const int B = block_, P = kPopOrder, D = lineLength_;
    for (int j = 0; j < 2 * B; ++j)
        frame_[static_cast<size_t>(j)] = history_[static_cast<size_t>(P + j)] * window_[static_cast<size_t>(j)];
    fft_.Forward(frame_.data(), spectrum_.data());
    for (int k = 0; k <= B; ++k) {
        const double re = spectrum_[static_cast<size_t>(2 * k)], im = spectrum_[static_cast<size_t>(2 * k + 1)];
        power_[static_cast<size_t>(k)] = re * re + im * im;
    }
    peakCount_ = declick::FindTonalPeaks(power_.data(), B + 1, peaks_.data(), kMaxPeaks);
    std::fill(mask_.begin(), mask_.end(), 0.0);
    for (int i = 0; i < peakCount_; ++i) {
        const declick::TonalPeak& peak = peaks_[static_cast<size_t>(i)];
        for (int k = std::max(0, peak.bin - kMaskHalfWidth); k <= std::min(B, peak.bin + kMaskHalfWidth); ++k) {
            const double m = std::min(1.0, 2.0 * (1.0 - peak.floor / (power_[static_cast<size_t>(k)] + 1e-10)));
            mask_[static_cast<size_t>(k)] = std::max(mask_[static_cast<size_t>(k)], m);
        }
    }
    for (int k = 0; k <= B; ++k) {
        spectrum_[static_cast<size_t>(2 * k)] *= mask_[static_cast<size_t>(k)];
        spectrum_[static_cast<size_t>(2 * k + 1)] *= mask_[static_cast<size_t>(k)];
    }
    fft_.Inverse(spectrum_.data(), frame_.data());
    MoveDoubles(tonal_.data() + B, tonal_.data(), D - B);
    MoveDoubles(residual_.data() + B, residual_.data(), D - B);
    const std::vector<double>& middle = blocks_[(newest_ + 2) % 3];
    for (int k = 0; k < B; ++k) {
        const size_t i = static_cast<size_t>(k);
        const double tonal = synthesis_[static_cast<size_t>(B - 1 - k)] * overlap_[i] + synthesis_[i] * frame_[i];
        overlap_[i] = frame_[static_cast<size_t>(B + k)];
        tonal_[static_cast<size_t>(D - B + k)] = tonal;
        residual_[static_cast<size_t>(D - B + k)] = middle[i] - tonal;
    }
}

int DeclickChannel::ResidualStage(int lags, int detectOrder, int repairOrder, int kind, const DetectionLimits& limits,
                                  double ratio, bool repair)
{
    const int B = block_, P = kPopOrder, L = measureLength_;
    double* x = residual_.data() + P;
    Autocorrelate(x, lags);
    declick::FitModel(r_.data(), detectOrder, detectA_.data());
    declick::ComputeResidual(x, L, detectA_.data(), detectOrder, kind, measure_.data());
    const DetectionResult found = declick::DetectEvents(measure_.data(), L, B, limits, quartile_, events_.data());
    if (found.candidates == 0)
        return 0;
    const double total = declick::TotalEnergy(measure_.data(), L);
    int accepted = 0;
    int size = 0;
    for (int i = 0; i < found.count; ++i) {
        ClickEvent& ev = events_[static_cast<size_t>(i)];
        if (ev.kind != 1)
            continue;
        ev.energy = declick::EventEnergy(measure_.data(), ev);
        ev.selected = ev.length > 1 && ev.energy > ratio * (total - ev.energy);
        if (ev.selected) {
            ++accepted;
            size = std::max(size, ev.length);
        }
    }
    if (accepted == 0)
        return 0;
    // The model of the repair comes from the autocorrelation as the detection left it.
    declick::FitModel(r_.data(), repairOrder, a_.data());
    declick::BuildInterpolationRow(a_.data(), repairOrder, size, row_.data());
    declick::FactorToeplitz(row_.data(), size, rows_.data(), factorWork_.data());
    if (repair) {
        for (int i = 0; i < found.count; ++i) {
            const ClickEvent& ev = events_[static_cast<size_t>(i)];
            if (ev.kind == 1 && ev.selected)
                declick::RepairEvent(x, ev.start, ev.length, a_.data(), repairOrder, rows_.data(), repairWork_.data());
        }
    }
    return accepted;
}
