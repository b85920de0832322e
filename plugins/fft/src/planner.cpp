// Splitting a size into radix-4 and radix-8 passes, choosing the kernel set
// by measurement or by name, and the processor features behind the choice.
#include <cpuid.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "Engine.h"
#include "Kernels.h"
#include "fft/FftInspect.h"

namespace fft {
namespace {

int64_t g_features = -1;
uint32_t g_featureMask = ~0u;
int64_t ReadTicks() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Every candidate is timed once a round, over several rounds, and its fastest
// run counts. Runs of different candidates thus lie microseconds apart: a
// stretch of load on the processor (another thread on the same core, a lower
// clock) slows them alike instead of deciding the choice. Small sizes, whose
// candidates differ by a few nanoseconds, get more rounds: about 2^17 points
// transformed per candidate, between 7 and 512 rounds.
int TimedRounds(int32_t n) { return std::clamp((1 << 17) / n, 7, 512); }

// The input of every timed run: what the buffers held at creation may be
// anything (denormals, NaN) and would time the sets' slow paths instead;
// the runs also transform one another's results when the plan works in place.
void FillTimingInput(const FftCorePlan& core) {
  for (int32_t i = 0; i < 2 * core.n; ++i) core.in[i] = ((i * 7919) % 1000) / 1000.0 - 0.5;
}

struct Candidate {
  int32_t set;
  int32_t map;
  int64_t fastest;
};

const FftKernelTable& Radix4Of(const FftKernelSet& set, int32_t direction) {
  return direction == kFftForward ? *set.forward4 : *set.backward4;
}
const FftKernelTable& Radix8Of(const FftKernelSet& set, int32_t direction) {
  return direction == kFftForward ? *set.forward8 : *set.backward8;
}

bool g_wholeTransformKernels = true;

// 128 points as 4, 4, 8 on the four-wide kernels: the passes in one call.
FftWholeKernel WholeKernel(const FftCorePlan& core) {
  if (!g_wholeTransformKernels || core.n != 128 || core.passCount != 3 || core.passes[0].radix != 4 ||
      core.passes[1].radix != 4 || core.passes[2].radix != 8)
    return nullptr;
  const auto are = [&core](const FftKernelTable& radix4, const FftKernelTable& radix8) {
    return core.passes[0].kernel == radix4.slot[1] && core.passes[1].kernel == radix4.slot[4] &&
           core.passes[2].kernel == radix8.slot[2];
  };
  if (are(kFmaAvx512Forward4, kFmaAvx512Forward8)) return kFmaAvx512Whole128Forward;
  if (are(kFmaAvx512Backward4, kFmaAvx512Backward8)) return kFmaAvx512Whole128Backward;
  return nullptr;
}

int32_t FindSet(const char* name) {
  for (int32_t i = 0; kFftKernelSets[i].name != nullptr; ++i)
    if (std::strcmp(kFftKernelSets[i].name, name) == 0) return i;
  return -1;
}

}  // namespace

uint32_t CpuFeatures() {
  if (g_features < 0) {
    uint32_t word = 0;
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(0, &a, &b, &c, &d) != 0) word |= (b & 0xFF) == 0x47 ? kFeatureIntelClass : kFeatureOtherClass;
    if (__get_cpuid(1, &a, &b, &c, &d) != 0) {
      if ((d & (1u << 23)) != 0) word |= kFeatureMmx;
      if ((d & (1u << 25)) != 0) word |= kFeatureSse;
      if ((d & (1u << 26)) != 0) word |= kFeatureSse2;
      if ((c & 1u) != 0) word |= kFeatureSse3;
    }
    g_features = word;
  }
  return static_cast<uint32_t>(g_features) & g_featureMask;
}

void FftMaskCpuFeatures(int32_t mask) { g_featureMask = static_cast<uint32_t>(mask); }

uint32_t WorkingFeatures(const FftCorePlan& core) {
  return CpuFeatures() | ((core.flags & FFT_UNALIGNED) == 0 ? kFeatureAligned : 0);
}

bool SetUsable(const FftKernelSet& set, uint32_t working, int32_t flags) {
  if (set.enabled == 0) return false;
  if ((flags & FFT_NO_SIMD) != 0 && (set.required & (kFeatureSse2 | kFeatureSse3)) != 0) return false;
  return (set.required & working) == set.required;
}

int32_t BuildPassMap(FftCorePlan& core, int32_t set, int32_t map) {
  const int32_t L = core.log2n;
  if (map >= kFirstCodeletMap) {
    const CodeletShape shape = CodeletShapeOf(core.n, map);
    if (map >= kFftMapCount || shape.m == 0 || kFftKernelSets[set].tableKind != kFmaTable ||
        FftFmaKernelWidth() < 2)
      return -1;
    core.passes[0].radix = shape.m;
    core.passes[1].radix = shape.r1;
    core.passes[2].radix = shape.r2;
    core.passCount = shape.r2 > 1 ? 3 : 2;
    core.map = map;
    return 0;
  }
  int32_t q = 0, b = 0;
  if (map < 2) {
    b = L % 2;
    q = (L - 3 * b) / 2;
  } else {
    q = (3 - L % 3) % 3;
    b = (L - 2 * q) / 3;
  }
  if ((map == 1 || map == 3) && (b < 1 || q < 1)) return -1;
  if (q < 0 || b < 0 || 2 * q + 3 * b != L) return -1;
  const bool eightsFirst = map == 1 || map == 3;
  int32_t i = 0;
  for (int32_t k = 0; k < (eightsFirst ? b : q); ++k) core.passes[i++].radix = eightsFirst ? 8 : 4;
  for (int32_t k = 0; k < (eightsFirst ? q : b); ++k) core.passes[i++].radix = eightsFirst ? 4 : 8;
  core.passCount = q + b;
  core.map = map;
  return 0;
}

void AssignPassKernels(FftCorePlan& core, const FftKernelTable& radix4, const FftKernelTable& radix8) {
  if (core.map >= kFirstCodeletMap) {
    const CodeletKernels& kernels = core.direction == kFftForward ? kFmaCodeletsForward : kFmaCodeletsBackward;
    core.whole = kernels.kernel[core.log2n - kCodeletMinLog2][core.map - kFirstCodeletMap];
    for (int32_t i = 0; i < core.passCount; ++i) core.passes[i].kernel = nullptr;
    return;
  }
  int32_t remaining = core.n;
  int32_t l = 1;
  for (int32_t i = 0; i < core.passCount; ++i) {
    FftPass& p = core.passes[i];
    const FftKernelTable& table = p.radix == 4 ? radix4 : radix8;
    const int32_t m = remaining / p.radix;
    remaining = m;
    p.l = l;
    p.m = m;
    const int slot = m > 16 ? 1 : m == 1 ? 2 : m == 4 ? 3 : m == 8 ? 4 : 0;
    p.kernel = table.slot[slot];
    l *= p.radix;
  }
  core.whole = WholeKernel(core);
}

bool FftUseWholeTransformKernels(bool on) {
  const bool previous = g_wholeTransformKernels;
  g_wholeTransformKernels = on;
  return previous;
}

// The measured choice of each shape, kept for the process: kernel sets and
// maps differ in their last bits, and two plans of one shape chosen by
// separate timings could then disagree (two instances of one effect, or a
// worker and its caller).
struct MeasuredChoices {
  std::mutex lock;
  std::map<std::tuple<int32_t, int32_t, int32_t, bool, uint32_t, int32_t>, std::pair<int32_t, int32_t>> chosen;
};

MeasuredChoices& Choices() {
  // Destroyed with the module, which a host may unload.
  static MeasuredChoices choices;
  return choices;
}

void SelectKernelsByTiming(FftCorePlan& core) {
  const uint32_t working = WorkingFeatures(core);
  // The width of the "FMA" kernels decides which maps it has.
  const auto key = std::make_tuple(core.n, core.direction, core.flags, core.inPlace, working, FftFmaKernelWidth());
  MeasuredChoices& choices = Choices();
  std::lock_guard<std::mutex> hold(choices.lock);
  if (const auto known = choices.chosen.find(key); known != choices.chosen.end()) {
    core.kernelSet = known->second.first;
    core.map = known->second.second;
    core.tableKind = kFftKernelSets[core.kernelSet].tableKind;
    core.table = core.ownTable.get();
    return;
  }
  std::vector<Candidate> candidates;
  for (int32_t i = 0; kFftKernelSets[i].name != nullptr; ++i) {
    if (!SetUsable(kFftKernelSets[i], working, core.flags)) continue;
    for (int32_t map = 0; map < kFftMapCount; ++map)
      if (BuildPassMap(core, i, map) == 0) candidates.push_back({i, map, -1});
  }
  // One table of each kind for the whole selection; the plan's own buffer holds the first.
  AlignedBuffer second;
  const double* tables[2] = {};
  for (const Candidate& c : candidates) {
    const int32_t kind = kFftKernelSets[c.set].tableKind;
    if (tables[kind] != nullptr) continue;
    double* buffer = core.ownTable.get();
    if (tables[0] != nullptr || tables[1] != nullptr) {
      second = AllocFftTable(core.n);
      if (!second) continue;  // its candidates are not timed
      buffer = second.get();
    }
    BuildTable(kind, core.n, buffer);
    tables[kind] = buffer;
  }
  const int rounds = TimedRounds(core.n);
  for (int round = 0; round <= rounds; ++round)
    for (Candidate& c : candidates) {
      const FftKernelSet& set = kFftKernelSets[c.set];
      if (tables[set.tableKind] == nullptr) continue;
      core.table = tables[set.tableKind];
      BuildPassMap(core, c.set, c.map);
      AssignPassKernels(core, Radix4Of(set, core.direction), Radix8Of(set, core.direction));
      FillTimingInput(core);
      const int64_t start = ReadTicks();
      RunCore(core, core.in, core.out);
      const int64_t ticks = ReadTicks() - start;
      // Round 0 warms the caches and is not counted.
      if (round > 0 && (c.fastest < 0 || ticks < c.fastest)) c.fastest = ticks;
    }
  // The strictly fastest wins; ties keep the earlier candidate in table order.
  const Candidate* best = nullptr;
  for (const Candidate& c : candidates) {
    if (c.fastest >= 0 && (best == nullptr || c.fastest < best->fastest)) best = &c;
    if (g_fftVerbose && (&c == &candidates.back() || (&c + 1)->set != c.set)) std::printf("\n");
  }
  // "normal" with map 0 is always a candidate, and its table the plan's own.
  core.kernelSet = best != nullptr ? best->set : 0;
  core.map = best != nullptr ? best->map : 0;
  core.tableKind = kFftKernelSets[core.kernelSet].tableKind;
  core.table = core.ownTable.get();
  choices.chosen[key] = {core.kernelSet, core.map};
}

void SelectKernelsByName(FftCorePlan& core) {
  // "FMA" or "SSE3" by processor class; a set this processor, these buffers
  // or these flags cannot run falls back to "normal".
  int32_t set = FindSet((CpuFeatures() & kFeatureOtherClass) != 0 ? "FMA" : "SSE3");
  if (set < 0) set = FindSet("FMA");
  if (set < 0 || !SetUsable(kFftKernelSets[set], WorkingFeatures(core), core.flags)) set = FindSet("normal");
  core.kernelSet = set;
  core.tableKind = kFftKernelSets[set].tableKind;
  core.map = 0;
}

void ApplyChoice(FftCorePlan& core) {
  const FftKernelSet& set = kFftKernelSets[core.kernelSet];
  BuildPassMap(core, core.kernelSet, core.map);
  AssignPassKernels(core, Radix4Of(set, core.direction), Radix8Of(set, core.direction));
}

int32_t FftCpuFeatures() { return static_cast<int32_t>(CpuFeatures()); }

int32_t FftKernelSetCount() {
  int32_t n = 0;
  while (kFftKernelSets[n].name != nullptr) ++n;
  return n;
}

const char* FftKernelSetName(int32_t set) {
  return set >= 0 && set < FftKernelSetCount() ? kFftKernelSets[set].name : nullptr;
}

bool FftKernelSetUsable(int32_t set, bool aligned, int32_t flags) {
  if (set < 0 || set >= FftKernelSetCount()) return false;
  return SetUsable(kFftKernelSets[set], CpuFeatures() | (aligned ? kFeatureAligned : 0), flags);
}

}  // namespace fft
