#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dualdelay/DualDelayEngine.h"

namespace dualdelay {

DualDelayEngine::DualDelayEngine() {
  lines_[kRight].toLeft = 0.0f;
  lines_[kRight].toRight = 1.0f;
  ResizeLine(kLeft);
  ResizeLine(kRight);
  SetBlockSize(256);
  DesignHighPass();
  DesignLowPass();
}

void DualDelayEngine::SetBlockSize(int32_t n) {
  if (n == blockSize_ || n <= 0) return;
  blockSize_ = n;
  for (int c = 0; c < 2; ++c) {
    work_[c].assign(static_cast<size_t>(n), 0.0f);
    spare_[c].assign(static_cast<size_t>(n), 0.0f);
  }
}

void DualDelayEngine::SetSampleRate(int32_t rate) {
  sampleRate_ = rate;
  for (DelayLine& l : lines_) {
    l.ring.clear();
    l.write = 0;
  }
  ResizeLine(kLeft);
  ResizeLine(kRight);
  DesignHighPass();
  DesignLowPass();
}

void DualDelayEngine::ResizeLine(Line line) {
  DelayLine& l = lines_[line];
  const float samples = static_cast<float>(sampleRate_) * l.delayMs / 1000.0f;
  const size_t length = static_cast<size_t>(std::max(1, static_cast<int32_t>(samples)));
  std::vector<float> ring(length, 0.0f);
  const size_t old = l.ring.size();
  if (old > 0) {
    // The old history in time order starts at the write position; the start
    // of a lengthened ring stays silent.
    const size_t keep = std::min(old, length);
    const size_t skip = old - keep;
    const size_t base = length - keep;
    for (size_t k = 0; k < keep; ++k) ring[base + k] = l.ring[(static_cast<size_t>(l.write) + skip + k) % old];
  }
  l.ring = std::move(ring);
  l.write = 0;
}

void DualDelayEngine::SetLineActive(Line line, bool on) {
  DelayLine& l = lines_[line];
  if (l.active == on) return;
  l.active = on;
  if (!on) {
    std::fill(l.ring.begin(), l.ring.end(), 0.0f);
    l.write = 0;
    peak_[line] = 0.0f;
  }
}

void DualDelayEngine::Clear() {
  for (DelayLine& l : lines_) {
    std::fill(l.ring.begin(), l.ring.end(), 0.0f);
    l.write = 0;
  }
  peak_[0] = peak_[1] = 0.0f;
}

void DualDelayEngine::SetPan(Line line, float pan) {
  lines_[line].toLeft = 1.0f - pan;
  lines_[line].toRight = pan;
}

void DualDelayEngine::DesignHighPass() {
  const double rate = sampleRate_;
  for (auto& f : highPass_) f.Design(rate, hpfHz_, 0.0, 1.0, framework::kBiquadHighPass);
}

void DualDelayEngine::DesignLowPass() {
  const double rate = sampleRate_;
  for (auto& f : lowPass_) f.Design(rate, lpfHz_, 0.0, 1.0, framework::kBiquadLowPass);
}

void DualDelayEngine::Process(const float* inL, const float* inR, float* outL, float* outR, int32_t n) {
  if (n <= 0) return;
  if (n != blockSize_) SetBlockSize(n);
  peak_[0] = peak_[1] = 0.0f;
  DelayLine& a = lines_[kLeft];
  DelayLine& b = lines_[kRight];
  if (!a.active && !b.active) {
    std::copy(inL, inL + n, outL);
    std::copy(inR, inR + n, outR);
    return;
  }
  const bool ringA = a.delayMs != 0.0f;
  const bool ringB = b.delayMs != 0.0f;
  const auto lenA = static_cast<int32_t>(a.ring.size());
  const auto lenB = static_cast<int32_t>(b.ring.size());
  float* wl = work_[0].data();
  float* wr = work_[1].data();
  for (int32_t i = 0; i < n; ++i) {
    double dA = 0.0, xA = 0.0, dB = 0.0, xB = 0.0;
    if (a.active) {
      if (ringA) {
        dA = a.ring[static_cast<size_t>(a.write)];
        wl[i] = static_cast<float>(dA);
        xA = inL[i];
      } else {
        wl[i] = inL[i];
      }
    } else {
      wl[i] = 0.0f;
    }
    if (b.active) {
      if (ringB) {
        dB = b.ring[static_cast<size_t>(b.write)];
        wr[i] = static_cast<float>(dB);
        xB = inR[i];
      } else {
        wr[i] = inR[i];
      }
    } else {
      wr[i] = 0.0f;
    }
    if (a.active && ringA) {
      double v = a.feedback * dA + xA;
      if (ringB) v += b.crossFeed * dB;
      a.ring[static_cast<size_t>(a.write)] = static_cast<float>(v);
    }
    if (b.active && ringB) {
      double v = b.feedback * dB + xB;
      if (ringA) v += a.crossFeed * dA;
      b.ring[static_cast<size_t>(b.write)] = static_cast<float>(v);
    }
    if (++a.write >= lenA) a.write = 0;
    if (++b.write >= lenB) b.write = 0;
  }
  // The filters colour the echoes only; the rings keep the unfiltered repeats.
  float* sl = spare_[0].data();
  float* sr = spare_[1].data();
  if (hpfOn_) {
    highPass_[0].Process(wl, sl, n);
    highPass_[1].Process(wr, sr, n);
    std::swap(wl, sl);
    std::swap(wr, sr);
  }
  if (lpfOn_) {
    lowPass_[0].Process(wl, sl, n);
    lowPass_[1].Process(wr, sr, n);
    std::swap(wl, sl);
    std::swap(wr, sr);
  }
  for (int32_t i = 0; i < n; ++i) {
    if (a.active) {
      const float wet = wl[i] * a.toLeft + wr[i] * b.toLeft;
      outL[i] = static_cast<float>(static_cast<double>(inL[i]) * (1.0 - wet_[0])) + wet * wet_[0];
      peak_[0] = std::max(peak_[0], std::fabs(outL[i]));
    } else {
      outL[i] = inL[i];
    }
    if (b.active) {
      const float wet = wl[i] * a.toRight + wr[i] * b.toRight;
      outR[i] = static_cast<float>(static_cast<double>(inR[i]) * (1.0 - wet_[1])) + wet * wet_[1];
      peak_[1] = std::max(peak_[1], std::fabs(outR[i]));
    } else {
      outR[i] = inR[i];
    }
  }
}

}  // namespace dualdelay
