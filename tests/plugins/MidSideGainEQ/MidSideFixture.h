// The mid/side equaliser module through the scripted host: a host with its
// own folders, impulse responses and stereo runs in blocks of any size.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "BandEqProbe.h"

class MidSideFixture : public ModuleFixture {
 protected:
  void Start(float fs = 44100.0f, int block = 512) { ModuleFixture::Start(QA_MID_SIDE_MODULE, fs, block); }

  // Runs left and right through the plug-in in calls of `call` frames.
  void Run(std::vector<float>& left, std::vector<float>& right, size_t call) {
    for (size_t at = 0; at < left.size(); at += call) {
      const size_t n = std::min(call, left.size() - at);
      std::vector<float> l(left.begin() + long(at), left.begin() + long(at + n)),
          r(right.begin() + long(at), right.begin() + long(at + n));
      host.Process(l, r);
      std::copy(l.begin(), l.end(), left.begin() + long(at));
      std::copy(r.begin(), r.end(), right.begin() + long(at));
    }
  }

  // The left output for an impulse on both channels (the centre signal).
  std::vector<float> CentreImpulseResponse(size_t length, size_t call = 512) {
    std::vector<float> silence(8192, 0.0f), silenceR(8192, 0.0f);
    Run(silence, silenceR, call);  // lets new filters and fades settle
    std::vector<float> l(length, 0.0f), r(length, 0.0f);
    l[0] = r[0] = 1.0f;
    Run(l, r, call);
    return l;
  }

  int Latency() const { return host.effect()->initialDelay; }
};
