// Parameter values outside 0..1, infinities and NaN, sent directly or inside
// a chunk, leave every module defined: the sanitizers see no overflowing
// conversion, and a later valid program restores normal output.
#include <limits>
#include <sstream>

#include "PluginRig.h"

namespace {

std::vector<std::string> Modules() {
  std::vector<std::string> out;
  std::stringstream list(QA_DYN_MODULES);
  for (std::string path; std::getline(list, path, '|');) out.push_back(path);
  return out;
}

using HostValues = PluginRig;

TEST_F(HostValues, WildValuesStayDefinedAndAValidProgramRecovers) {
  const float wild[] = {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f,
                        std::numeric_limits<float>::infinity(), 3.5f, -0.5f};
  for (const std::string& module : Modules()) {
    TestHost h;
    ASSERT_TRUE(h.Load(module)) << module;
    h.Dispatch(effOpen);
    h.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    h.Dispatch(effSetBlockSize, 0, 128);
    h.Resume();
    const std::vector<uint8_t> clean = h.GetChunk(true);
    for (float v : wild) {
      for (int32_t i = 0; i < h.effect()->numParams; ++i) h.SetParameter(i, v);
      std::vector<float> l(128, 0.25f), r(128, -0.25f);
      h.Process(l, r);
      std::vector<uint8_t> chunk = h.GetChunk(true);
      h.SetChunk(chunk, true);
    }
    h.SetChunk(clean, true);
    h.Dispatch(effStartProcess);
    std::vector<float> l(1024, 0.25f), r(1024, -0.25f);
    h.Process(l, r);
    for (size_t i = 0; i < l.size(); ++i) ASSERT_TRUE(std::isfinite(l[i]) && std::isfinite(r[i])) << module << " " << i;
  }
}

}  // namespace
