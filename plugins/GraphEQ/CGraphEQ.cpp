#include "CGraphEQ.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/dsp/PeakScan.h"

const float CGraphEQ::kCentres[kBands] = {24.8f,   39.4f,   62.5f,   99.2f,   157.5f,  250.0f,   396.9f,  630.0f,
                                          1000.0f, 1587.4f, 2519.8f, 4000.0f, 6349.6f, 10079.3f, 15999.9f};

CGraphEQ::CGraphEQ() {
  gain_.fill(1.0f);
  q_.fill(5.0f);
}

void CGraphEQ::SetSampleRate(int32_t rate) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  rate_ = rate;
}

void CGraphEQ::DesignBand(int32_t band) {
  if (sections_.empty()) return;
  const auto b = static_cast<size_t>(band);
  // A band above Nyquist would fold back; it stays flat.
  const bool above = kCentres[b] > static_cast<float>(rate_) / 2.0f;
  const float g = above ? 1.0f : gain_[b], q = above ? 5.0f : q_[b];
  const float T = 1.0f / static_cast<float>(rate_);
  sections_[2 * b]->SetParameters(T, kCentres[b], q, g);
  sections_[2 * b + 1]->SetParameters(T, kCentres[b], q, g);
}

void CGraphEQ::SetBandGain(int32_t band, int32_t levelFixed) {
  if (band < 0 || band >= kBands) return;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const int32_t level = std::clamp(levelFixed, -786432, 786432);
  gain_[static_cast<size_t>(band)] = std::pow(10.0f, static_cast<float>(level) / 65536.0f / 20.0f);
  DesignBand(band);
}

void CGraphEQ::SetBandQ(int32_t band, int32_t qFixed) {
  if (band < 0 || band >= kBands) return;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  q_[static_cast<size_t>(band)] = static_cast<float>(std::clamp(qFixed, 65536, 1310720)) / 65536.0f;
  DesignBand(band);
}

void CGraphEQ::SetEnabled(int32_t enabled) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  enabled_ = enabled;
}

void CGraphEQ::SetInputGain(float db) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  inputDb_ = db;
}

void CGraphEQ::SetOutputGain(float db) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  outputDb_ = db;
}

void CGraphEQ::RebuildSections() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  sections_.clear();
  for (int i = 0; i < 2 * kBands; ++i) sections_.push_back(std::make_unique<CEqualizerUnit>());
  for (int32_t band = 0; band < kBands; ++band) DesignBand(band);
}

void CGraphEQ::AllocateBuffers(int32_t frames) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  frames_ = std::max(frames, 0);
  for (int c = 0; c < 2; ++c) {
    a_[c].assign(static_cast<size_t>(frames_), 0.0f);
    b_[c].assign(static_cast<size_t>(frames_), 0.0f);
  }
}

GraphPeaks CGraphEQ::Peaks() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return peaks_;
}

void CGraphEQ::Process(const float* const* in, int32_t frames, float* const* out) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  peaks_ = {0, 0, 0, 0};
  if (enabled_ == 0 || frames_ == 0 || sections_.empty()) {
    for (int32_t i = 0; i < frames; ++i) {
      peaks_.inLeft = std::max(peaks_.inLeft, std::fabs(in[0][i]));
      peaks_.inRight = std::max(peaks_.inRight, std::fabs(in[1][i]));
      out[0][i] = in[0][i];
      out[1][i] = in[1][i];
    }
    peaks_.outLeft = peaks_.inLeft;
    peaks_.outRight = peaks_.inRight;
    return;
  }
  for (int32_t offset = 0; offset < frames; offset += frames_)
    ProcessPiece(in, offset, std::min(frames_, frames - offset), out);
}

void CGraphEQ::ProcessPiece(const float* const* in, int32_t offset, int32_t count, float* const* out) {
  const float gi = std::pow(10.0f, inputDb_ / 20.0f), go = std::pow(10.0f, outputDb_ / 20.0f);
  float* inPeak[2] = {&peaks_.inLeft, &peaks_.inRight};
  float* outPeak[2] = {&peaks_.outLeft, &peaks_.outRight};
  float* a[2] = {a_[0].data(), a_[1].data()};
  float* b[2] = {b_[0].data(), b_[1].data()};
  for (int c = 0; c < 2; ++c) {
    for (int32_t i = 0; i < count; ++i) a[c][i] = gi * in[c][offset + i];
    *inPeak[c] = framework::PeakOf(a[c], count, *inPeak[c]);
  }
  for (int k = 0; k < kBands; ++k) {
    float* const* from = k % 2 == 0 ? a : b;
    float* const* to = k % 2 == 0 ? b : a;
    CEqualizerUnit& left = *sections_[static_cast<size_t>(2 * k)];
    CEqualizerUnit& right = *sections_[static_cast<size_t>(2 * k + 1)];
    if (!left.IsFlat() && !right.IsFlat()) {
      CEqualizerUnit::FilterPair(left, right, from, to, count);
      continue;
    }
    CEqualizerUnit* units[2] = {&left, &right};
    for (int c = 0; c < 2; ++c) {
      if (units[c]->IsFlat())
        std::memcpy(to[c], from[c], static_cast<size_t>(count) * sizeof(float));
      else
        units[c]->Filter(from[c], to[c], count);
    }
  }
  for (int c = 0; c < 2; ++c) {
    for (int32_t i = 0; i < count; ++i) out[c][offset + i] = go * b[c][i];
    *outPeak[c] = framework::PeakOf(out[c] + offset, count, *outPeak[c]);
  }
}
