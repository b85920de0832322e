#include "chorus/ChorusCore.h"

#include <algorithm>
#include <cmath>

namespace chorus {
namespace {

constexpr double kTwoPi = 6.283185308;

double GainOfDb16(int32_t db16) { return std::pow(10.0, db16 / 65536.0 * 0.05); }

}  // namespace

ChorusCore::ChorusCore() = default;

int32_t ChorusCore::SetInputGain(int32_t db16) {
  if (db16 < -6553600 || db16 > 0) return 0;
  inputDb16_ = db16;
  inputGain_ = GainOfDb16(db16);
  return 1;
}

int32_t ChorusCore::SetOutputGain(int32_t db16) {
  if (db16 < -6553600 || db16 > 393216) return 0;
  outputDb16_ = db16;
  outputGain_ = GainOfDb16(db16);
  return 1;
}

int32_t ChorusCore::SetPreDelay(int32_t ms16) {
  if (ms16 < 0 || ms16 > 131072000) return 0;
  preDelay16_ = ms16;
  UpdatePreDelay();
  return 1;
}

int32_t ChorusCore::SetDepth(int32_t cents16) {
  if (cents16 < 0 || cents16 > 13107200) return 0;
  depth16_ = cents16;
  UpdateDepth();
  phase_ = 0.0;
  return 1;
}

int32_t ChorusCore::SetRate(int32_t hz16) {
  if (hz16 < 6553 || hz16 > 655360) return 0;
  rate16_ = hz16;
  increment_ = hz16 / 65536.0 * 0.1;
  UpdateDepth();
  phase_ = 0.0;
  return 1;
}

int32_t ChorusCore::SetFeedback(int32_t v16) {
  if (v16 < 0 || v16 > 65536) return 0;
  feedback_ = v16 / 65536.0;
  return 1;
}

int32_t ChorusCore::SetPhaseSync(int32_t on) {
  if (on < 0 || on > 1) return 0;
  phaseSync_ = on;
  return 1;
}

int32_t ChorusCore::SetDry(int32_t v16) {
  if (v16 < 0 || v16 > 65536) return 0;
  dry_ = v16 / 65536.0;
  return 1;
}

int32_t ChorusCore::SetWet(int32_t v16) {
  if (v16 < 0 || v16 > 65536) return 0;
  wet_ = v16 / 65536.0;
  return 1;
}

void ChorusCore::UpdateDepth() {
  // The same pitch depth needs a wider sweep at slower rates.
  const double cents = depth16_ / 65536.0;
  const double hz = rate16_ / 65536.0;
  depth_ = cents * sampleRate_ / (hz * 4800.0) + 0.5;
  centre_ = static_cast<int32_t>(depth_) + 1;
}

void ChorusCore::UpdatePreDelay() {
  preDelay_ = static_cast<int32_t>(preDelay16_ / 65536.0 * sampleRate_ * 0.001);
}

void ChorusCore::DesignLoopFilter() {
  const double f = std::clamp(cutoffHz_, 20.0, sampleRate_ / 2.0);
  const double w = f * kTwoPi / sampleRate_;
  const double c = std::cos(w);
  if (c != 0.0) {
    b1_ = (1.0 - std::fabs(std::sin(w))) / c;
    a0_ = a1_ = (1.0 - b1_) / 2.0;
  } else {
    a0_ = a1_ = 0.5;
    b1_ = 0.0;
  }
}

int32_t ChorusCore::SetFormat(const WAVEFORMATEX& format) {
  if (format.wFormatTag != 3 || format.wBitsPerSample != 32 || format.nSamplesPerSec > 192000 ||
      format.nSamplesPerSec < 10)
    return 0;
  channels_ = format.nChannels;
  sampleRate_ = static_cast<int32_t>(format.nSamplesPerSec);
  bitsPerSample_ = format.wBitsPerSample;
  const int32_t n = sampleRate_ / 10;
  table_.resize(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k) table_[static_cast<size_t>(k)] = std::sin(kTwoPi / n * k);
  phase_ = 0.0;
  ring_[0].assign(kRingSize, 0.0);
  lastDelayed_[0] = lastDelayed_[1] = lastFiltered_[0] = lastFiltered_[1] = 0.0;
  if (channels_ >= 2) ring_[1].assign(kRingSize, 0.0);
  else ring_[1].clear();
  DesignLoopFilter();
  increment_ = rate16_ / 65536.0 * 0.1;
  UpdateDepth();
  UpdatePreDelay();
  inputGain_ = GainOfDb16(inputDb16_);
  outputGain_ = GainOfDb16(outputDb16_);
  return 1;
}

void ChorusCore::Process(const float* const* in, int32_t frames, float* const* out) {
  if ((channels_ != 1 && channels_ != 2) || bitsPerSample_ != 32 || table_.empty()) return;
  const auto n = static_cast<int32_t>(table_.size());
  const int32_t m = kRingMask;
  for (int32_t i = 0; i < frames; ++i) {
    const int32_t w = writeIndex_;
    // Integer offset and weights of the read, per channel; the right one
    // takes the mirrored sweep under PhaseSync.
    int32_t t[2] = {0, 0};
    double a[2] = {1.0, 1.0};
    double b[2] = {0.0, 0.0};
    if (active_ != 0) {
      const auto whole = static_cast<int32_t>(phase_);
      const double frac = phase_ - whole;
      const int32_t next = whole + 1 >= n ? 0 : whole + 1;
      const double v = (1.0 - frac) * table_[static_cast<size_t>(whole)] + frac * table_[static_cast<size_t>(next)];
      const double u = depth_ * v;
      t[0] = t[1] = static_cast<int32_t>(u);
      const double f = u - t[0];
      const double af = std::fabs(f);
      a[0] = a[1] = u >= 0 ? 1.0 - f : af;
      b[0] = b[1] = u >= 0 ? f : 1.0 - af;
      if (phaseSync_ == 1) {
        t[1] = -t[0];
        a[1] = u >= 0 ? f : 1.0 - af;
        b[1] = u >= 0 ? 1.0 - f : af;
      }
    }
    for (int32_t c = 0; c < channels_; ++c) {
      double* ring = ring_[c].data();
      const double x = in[c][i];
      if (active_ == 0) {
        ring[w] = ring[(w + 2) & m] = ring[(w + 4) & m] = 0.0;
        lastDelayed_[c] = lastFiltered_[c] = 0.0;
        out[c][i] = static_cast<float>(x);
        continue;
      }
      const double s = x * inputGain_;
      const int32_t p = w + preDelay_ + centre_ + t[c];
      const double delayed = a[c] * ring[(p + 5) & m] + b[c] * ring[(p + 6) & m];
      ring[w] = delayed;
      // Slots w + 1 and w + 3 hold the previous frame's delayed sample and filter output.
      double d = a0_ * delayed + a1_ * lastDelayed_[c] + b1_ * lastFiltered_[c];
      if (std::fabs(d) < 1e-11) d = 0.0;
      ring[(w + 2) & m] = d;
      lastDelayed_[c] = delayed;
      lastFiltered_[c] = d;
      // The feedback is subtracted, and only it passes the low-pass.
      ring[(w + 4) & m] = s - feedback_ * d;
      out[c][i] = static_cast<float>((wet_ * delayed + dry_ * s) * outputGain_);
    }
    phase_ += increment_;
    if (phase_ >= n) phase_ -= n;
    writeIndex_ = (writeIndex_ - 1) & m;
  }
}

}  // namespace chorus
