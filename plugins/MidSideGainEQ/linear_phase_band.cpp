#include "LinearPhaseBand.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DirectFir.h"

namespace midside {

LinearPhaseBand::LinearPhaseBand(double minWidthHz, bool useConvolver)
    : minWidthHz_(minWidthHz), useConvolver_(useConvolver) {
  if (useConvolver_)
    for (PartitionedConvolver& c : convolvers_) c.SetPartitionSizes(kConvolverSmallPartition, kConvolverLargePartition);
  Configure(44100.0, 256);
}

void LinearPhaseBand::Configure(double sampleRate, int32_t blockSize) {
  sampleRate_ = sampleRate;
  blockSize_ = std::max(1, blockSize);
  maxTaps_ = EstimateTapCount(std::trunc(minWidthHz_), sampleRate_);
  lastNormalizedFreq_ = 0.0;  // the next design is never skipped as unchanged
  haveFilter_ = false;
  tapCount_ = 0;
  kind_ = BandKind::kNone;
  ready_.store(false);
  coefficients_.assign(static_cast<size_t>(maxTaps_), 0.0f);
  pending_.assign(static_cast<size_t>(maxTaps_), 0.0f);
  const auto block = static_cast<size_t>(blockSize_);
  if (useConvolver_) {
    history_.clear();
    // Priming feeds the whole ring, a whole number of small blocks, so a
    // primed convolver starts on a block boundary: host blocks that are
    // multiples of it then run as whole blocks instead of three pieces each.
    const int32_t s = kConvolverSmallPartition;
    ring_.assign(static_cast<size_t>(std::max(1, (2 * delay() + s - 1) / s) * s), 0.0f);
    ringPos_ = 0;
    convolverLoaded_[0] = convolverLoaded_[1] = false;
    standbyPending_ = false;
    current_ = fadeFrom_ = Source::kDry;
    fadeLeft_ = 0;
    inD_.assign(block, 0.0);
    outD_.assign(block, 0.0);
    fromD_.assign(block, 0.0);
    primeOut_.assign(block, 0.0);
  } else {
    history_.assign(static_cast<size_t>(maxTaps_) + block, 0.0f);
  }
}

bool LinearPhaseBand::Accept(FirDesignResult design, BandKind kind) {
  lastWidthHz_ = design.transitionWidthHz;
  const auto taps = static_cast<int32_t>(design.taps.size());
  if (taps > maxTaps_) return false;
  ready_.store(false);
  pending_.assign(design.taps.begin(), design.taps.end());
  pendingKind_ = kind;
  if (useConvolver_) {
    // Leading zeros centre a shorter filter on the longest one's delay.
    std::vector<double> padded(static_cast<size_t>(delay() - taps / 2), 0.0);
    padded.insert(padded.end(), design.taps.begin(), design.taps.end());
    PartitionedConvolver& standby = convolvers_[1 - live_];
    if (!standby.LoadImpulseResponse(padded.data(), static_cast<int32_t>(padded.size()))) return false;
  }
  ready_.store(true);
  return true;
}

bool LinearPhaseBand::DesignLowShelf(double freqHz, double gainDb) {
  const double f = freqHz / sampleRate_;
  if (lastKind_ == BandKind::kLowShelf && gainDb == lastGainDb_ && f == lastNormalizedFreq_ &&
      lastWidthHz_ == std::max(std::trunc(ShelfWidthHz(freqHz, 1.0)), std::trunc(minWidthHz_)))
    return false;
  lastKind_ = BandKind::kLowShelf;
  lastGainDb_ = gainDb;
  lastNormalizedFreq_ = f;
  return Accept(DesignLowShelfFir(freqHz, gainDb, 1.0, minWidthHz_, sampleRate_), BandKind::kLowShelf);
}

bool LinearPhaseBand::DesignHighShelf(double freqHz, double gainDb) {
  const double f = freqHz / sampleRate_;
  if (lastKind_ == BandKind::kHighShelf && gainDb == lastGainDb_ && f == lastNormalizedFreq_ &&
      lastWidthHz_ == std::max(std::trunc(ShelfWidthHz(freqHz, 1.0)), std::trunc(minWidthHz_)))
    return false;
  lastKind_ = BandKind::kHighShelf;
  lastGainDb_ = gainDb;
  lastNormalizedFreq_ = f;
  return Accept(DesignHighShelfFir(freqHz, gainDb, 1.0, minWidthHz_, sampleRate_), BandKind::kHighShelf);
}

bool LinearPhaseBand::DesignPeak(double freqHz, double gainDb) {
  lastKind_ = BandKind::kPeak;
  lastGainDb_ = gainDb;
  lastNormalizedFreq_ = freqHz / sampleRate_;
  return Accept(DesignPeakFir(freqHz, gainDb, 1.0, minWidthHz_, sampleRate_), BandKind::kPeak);
}

bool LinearPhaseBand::filtering() const {
  if (!useConvolver_) return haveFilter_ && active_ && enabled_;
  return current_ != Source::kDry;
}

void LinearPhaseBand::InstallPending() {
  tapCount_ = static_cast<int32_t>(pending_.size());
  std::copy(pending_.begin(), pending_.end(), coefficients_.begin());
  kind_ = pendingKind_;
  haveFilter_ = true;
}

void LinearPhaseBand::Process(const float* in, float* out, int32_t count) {
  for (int32_t done = 0; done < count;) {
    const int32_t n = std::min(blockSize_, count - done);
    if (useConvolver_)
      ProcessConvolved(in + done, out + done, n);
    else
      ProcessDirect(in + done, out + done, n);
    done += n;
  }
}

void LinearPhaseBand::ProcessDirect(const float* in, float* out, int32_t n) {
  if (ready_.exchange(false)) InstallPending();
  const int32_t d = maxTaps_;
  float* h = history_.data();
  std::memcpy(h + d, in, sizeof(float) * static_cast<size_t>(n));
  if (haveFilter_ && active_ && enabled_) {
    // A shorter filter is centred on the same sample as the longest one.
    RunDirectFir(h + (d / 2 - tapCount_ / 2), coefficients_.data(), tapCount_, out, n);
  } else {
    std::memcpy(out, h + d / 2, sizeof(float) * static_cast<size_t>(n));
  }
  std::memmove(h, h + n, sizeof(float) * static_cast<size_t>(d));
}

void LinearPhaseBand::Prime(PartitionedConvolver& convolver) {
  convolver.ResetState();
  // The ring holds at least the last 2 x delay inputs, oldest at ringPos_:
  // enough for the whole response, so the convolver continues as if it had
  // run all along.
  const auto size = static_cast<int32_t>(ring_.size());
  for (int32_t done = 0; done < size;) {
    const int32_t n = std::min(blockSize_, size - done);
    for (int32_t i = 0; i < n; ++i) inD_[static_cast<size_t>(i)] = ring_[static_cast<size_t>((ringPos_ + done + i) % size)];
    convolver.Process(inD_.data(), primeOut_.data(), n);
    done += n;
  }
}

void LinearPhaseBand::StartTransitions() {
  if (fadeLeft_ > 0) return;  // changes wait for a running fade
  const bool wanted = active_ && enabled_;
  if (ready_.exchange(false)) {
    InstallPending();
    const int32_t standby = 1 - live_;
    convolvers_[standby].InstallImpulseResponse();
    convolverLoaded_[standby] = true;
    if (current_ != Source::kDry && wanted) {
      Prime(convolvers_[standby]);
      fadeFrom_ = current_;
      current_ = standby == 0 ? Source::kConvolver0 : Source::kConvolver1;
      fadeLeft_ = kCrossFadeSamples;
      live_ = standby;
      return;
    }
    live_ = standby;
    if (current_ != Source::kDry) current_ = live_ == 0 ? Source::kConvolver0 : Source::kConvolver1;
  }
  const Source liveSource = live_ == 0 ? Source::kConvolver0 : Source::kConvolver1;
  const bool on = wanted && haveFilter_ && convolverLoaded_[live_];
  if (on && current_ == Source::kDry) {
    Prime(convolvers_[live_]);
    fadeFrom_ = Source::kDry;
    current_ = liveSource;
    fadeLeft_ = kCrossFadeSamples;
  } else if (!on && current_ != Source::kDry) {
    fadeFrom_ = current_;
    current_ = Source::kDry;
    fadeLeft_ = kCrossFadeSamples;
  }
}

void LinearPhaseBand::Render(Source source, const double* in, double* out, int32_t n) {
  if (source == Source::kDry) {
    const auto size = static_cast<int32_t>(ring_.size());
    const int32_t d = delay();
    // The ring is written after rendering, so sample i of the piece is the
    // ring's entry i + delay from the oldest, or this piece's own input.
    for (int32_t i = 0; i < n; ++i) {
      const int32_t back = d - i;  // samples before this piece
      out[i] = back > 0 ? ring_[static_cast<size_t>((ringPos_ + size - back) % size)] : in[i - d];
    }
    return;
  }
  convolvers_[source == Source::kConvolver0 ? 0 : 1].Process(in, out, n);
}

void LinearPhaseBand::ProcessConvolved(const float* in, float* out, int32_t n) {
  StartTransitions();
  if (fadeLeft_ == 0 && current_ != Source::kDry) {
    // One source: the convolver runs on the floats themselves.
    convolvers_[current_ == Source::kConvolver0 ? 0 : 1].Process(in, out, n);
    PushToRing(in, n);
    return;
  }
  double* x = inD_.data();
  for (int32_t i = 0; i < n; ++i) x[i] = in[i];
  Render(current_, x, outD_.data(), n);
  if (fadeLeft_ > 0) {
    Render(fadeFrom_, x, fromD_.data(), n);
    for (int32_t i = 0; i < n; ++i) {
      const int32_t left = std::max(0, fadeLeft_ - i);
      const double t = 1.0 - static_cast<double>(left) / kCrossFadeSamples;
      outD_[static_cast<size_t>(i)] = fromD_[static_cast<size_t>(i)] * (1.0 - t) + outD_[static_cast<size_t>(i)] * t;
    }
    fadeLeft_ = std::max(0, fadeLeft_ - n);
  }
  for (int32_t i = 0; i < n; ++i) out[i] = static_cast<float>(outD_[static_cast<size_t>(i)]);
  PushToRing(in, n);
}

void LinearPhaseBand::PushToRing(const float* in, int32_t n) {
  const auto size = static_cast<int32_t>(ring_.size());
  for (int32_t done = 0; done < n;) {
    const int32_t run = std::min(n - done, size - ringPos_);
    std::memcpy(ring_.data() + ringPos_, in + done, sizeof(float) * static_cast<size_t>(run));
    done += run;
    ringPos_ = (ringPos_ + run) % size;
  }
}

void LinearPhaseBand::Reset() {
  std::fill(history_.begin(), history_.end(), 0.0f);
  std::fill(ring_.begin(), ring_.end(), 0.0f);
  ringPos_ = 0;
  if (!useConvolver_) return;
  fadeLeft_ = 0;
  for (PartitionedConvolver& c : convolvers_) c.ResetState();
}

}  // namespace midside
