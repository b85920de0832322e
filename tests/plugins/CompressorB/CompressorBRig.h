// The compressor-and-gate effect created in-process behind the scripted
// host, with its parameters set in ticks.
#pragma once

#include "CompressorB.h"
#include "PluginRig.h"
#include "framework/EffectShell.h"

class CompressorBRig : public PluginRig {
 protected:
  void SetUp() override {
    PluginRig::SetUp();
    ASSERT_TRUE(Create());
  }
  bool Create(float rate = 48000.0f, int32_t block = 512) {
    if (host.effect() != nullptr) host.Unload();
    if (!host.Create(&framework::CreateEffect<CompressorB>)) return false;
    fx = static_cast<CompressorB*>(static_cast<AudioEffect*>(host.effect()->object));
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    host.Dispatch(effSetBlockSize, 0, block);
    host.Resume();
    rate_ = rate;
    block_ = block;
    return true;
  }
  // Sets parameter index to a value in ticks (tenths for one decimal).
  void SetTicks(int32_t index, int32_t ticks) {
    const framework::CParamValue& r = fx->Record(index);
    host.SetParameter(index, static_cast<float>(ticks - r.min) / static_cast<float>(r.max - r.min));
  }
  static std::vector<float> Dc(double level, size_t n) { return std::vector<float>(n, static_cast<float>(level)); }

  CompressorB* fx = nullptr;
};
