// Plans: creation (size check, buffers, the kernel choice, the shared
// table), the two executors, destruction and the locked wrappers.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "Engine.h"
#include "fft/FftInspect.h"

namespace fft {

bool g_fftVerbose = false;

bool Misaligned(const double* p) { return (reinterpret_cast<uintptr_t>(p) & 15) != 0; }

bool KernelsFitBuffers(const FftCorePlan& c, const double* in, const double* out) {
  return c.kernelSet < 0 || (kFftKernelSets[c.kernelSet].required & kFeatureAligned) == 0 ||
         (!Misaligned(in) && !Misaligned(out));
}

namespace {

std::mutex g_planLock;
constexpr uintptr_t kPage = 4096;
constexpr uintptr_t kWorkShift = 2048 + 64;  // bytes past the output's place in a page

// The work buffer's start inside storage of n elements and a page more: half
// a page and a line past the output buffer's place in a page. Passes read and
// write legs n / r apart; buffers that lie at like places in their pages put
// those legs into the same cache sets, and a load that follows a store to the
// same place in another page waits for it as if it read the stored value.
double* PlaceWork(double* storage, const double* out) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(storage) % kPage;
  const uintptr_t want = (reinterpret_cast<uintptr_t>(out) + kWorkShift) % kPage;
  const uintptr_t shift = ((want + kPage - at) % kPage) & ~uintptr_t{63};
  return storage + shift / sizeof(double);
}

int32_t Log2IfPowerOfTwo(int32_t n) {
  if (n < 1 || (n & (n - 1)) != 0) return -1;
  int32_t L = 0;
  while ((1 << L) < n) ++L;
  return L;
}

void RunPass(const FftPass& p, const double* table, double* src, double* dst) { p.kernel(src, dst, table, p.m, p.l); }

void Butterfly2(const double* in, double* out) {
  const double r0 = in[0], i0 = in[1], r1 = in[2], i1 = in[3];
  out[0] = r0 + r1;
  out[1] = i0 + i1;
  out[2] = r0 - r1;
  out[3] = i0 - i1;
}

void RunCoreOutOfPlace(FftCorePlan& c, double* in, double* out) {
  if (c.n == 1) {
    out[0] = in[0];
    out[1] = in[1];
    return;
  }
  if (c.n == 2) {
    Butterfly2(in, out);
    return;
  }
  double* scratch = (c.flags & FFT_PRESERVE_INPUT) != 0 ? c.work : in;
  // Buffers alternate so that the last pass writes out.
  double* dst = c.passCount % 2 == 1 ? out : scratch;
  RunPass(c.passes[0], c.table, in, dst);
  for (int32_t i = 1; i < c.passCount; ++i) {
    double* next = dst == out ? scratch : out;
    RunPass(c.passes[i], c.table, dst, next);
    dst = next;
  }
}

void RunCoreInPlace(FftCorePlan& c, double* a, double* b) {
  if (a == b) b = c.work;
  if (c.n == 1) return;
  if (c.n == 2) {
    Butterfly2(a, a);
    return;
  }
  double* dst = c.passCount % 2 == 1 ? a : b;
  RunPass(c.passes[0], c.table, a, dst);
  for (int32_t i = 1; i < c.passCount; ++i) {
    double* next = dst == a ? b : a;
    RunPass(c.passes[i], c.table, dst, next);
    dst = next;
  }
}

// A core plan with buffers but no kernels chosen yet; null for a bad size.
std::unique_ptr<FftPlan> NewPlan(int32_t n, double* in, double* out, int32_t direction, int32_t flags) {
  const int32_t L = Log2IfPowerOfTwo(n);
  if (L < 0) return nullptr;
  auto plan = std::unique_ptr<FftPlan>(new (std::nothrow) FftPlan());
  if (!plan) return nullptr;
  FftCorePlan& c = plan->core;
  c.n = n;
  c.log2n = L;
  c.in = in;
  c.out = out;
  c.direction = direction == kFftForward ? kFftForward : kFftBackward;
  c.inPlace = (flags & FFT_IN_PLACE) != 0 || in == out;
  c.flags = flags;
  if (Misaligned(in) || Misaligned(out)) c.flags |= FFT_UNALIGNED;
  if (L < 2) return plan;
  c.ownTable = AllocFftTable(n);
  // In-place plans keep a buffer of their own for when they are run on one buffer.
  const bool needsWork = (flags & FFT_PRESERVE_INPUT) != 0 || c.inPlace;
  if (needsWork) {
    c.workStorage = AllocFftAligned(2 * static_cast<size_t>(n) + kPage / sizeof(double));
    if (c.workStorage) c.work = PlaceWork(c.workStorage.get(), out);
  }
  if (!c.ownTable || (needsWork && c.work == nullptr)) return nullptr;
  c.table = c.ownTable.get();
  return plan;
}

// Takes the shared table of the chosen kind, or builds and registers it.
void AttachTable(FftCorePlan& c) {
  if (const double* shared = AcquireSharedTable(c.n, c.tableKind)) {
    c.table = shared;
    c.ownTable.reset();
  } else {
    BuildTable(c.tableKind, c.n, c.ownTable.get());
    c.table = c.ownTable.get();
    RegisterSharedTable(c.n, c.tableKind, std::move(c.ownTable));
  }
  c.holdsSharedTable = true;
  ApplyChoice(c);
}

}  // namespace

void RunCore(FftCorePlan& core, double* in, double* out) {
  if (core.whole != nullptr) {
    // An in-place plan's result stays in in, as with separate passes; its
    // second buffer, or its own when there is none, is the scratch.
    core.whole(in, core.inPlace ? in : out, core.table, out != in ? out : core.work);
    return;
  }
  if (core.inPlace)
    RunCoreInPlace(core, in, out);
  else
    RunCoreOutOfPlace(core, in, out);
}

FftPlan* CreateFftPlan(int32_t n, double* in, double* out, int32_t direction, int32_t flags) {
  g_fftVerbose = (flags & FFT_VERBOSE) != 0;
  std::unique_ptr<FftPlan> plan = NewPlan(n, in, out, direction, flags);
  if (!plan) return nullptr;
  FftCorePlan& c = plan->core;
  if (c.log2n < 2) return plan.release();
  if ((flags & FFT_ESTIMATE) != 0)
    SelectKernelsByName(c);
  else
    SelectKernelsByTiming(c);
  if (g_fftVerbose) std::printf("%s (map %ld) is selected\n", kFftKernelSets[c.kernelSet].name, static_cast<long>(c.map));
  AttachTable(c);
  return plan.release();
}

FftPlan* CreateFftPlanWith(int32_t n, double* in, double* out, int32_t direction, int32_t flags, int32_t set,
                           int32_t map) {
  std::unique_ptr<FftPlan> plan = NewPlan(n, in, out, direction, flags);
  if (!plan || set < 0 || set >= FftKernelSetCount()) return nullptr;
  FftCorePlan& c = plan->core;
  if (c.log2n < 2) return plan.release();
  if (!SetUsable(kFftKernelSets[set], WorkingFeatures(c), c.flags) || BuildPassMap(c, set, map) != 0) return nullptr;
  c.kernelSet = set;
  c.tableKind = kFftKernelSets[set].tableKind;
  c.map = map;
  AttachTable(c);
  return plan.release();
}

void ExecuteFftPlan(FftPlan* plan) {
  if (plan->executor)
    plan->executor(*plan, plan->in, plan->out);
  else
    RunCore(plan->core, plan->core.in, plan->core.out);
}

int32_t ExecuteFftPlanOn(FftPlan* plan, double* in, double* out) {
  if (plan->executor) {
    // Lines are transformed in the caller's buffers, rows in place.
    for (const FftPlan* line : plan->lines)
      if (line && !KernelsFitBuffers(line->core, in, out)) return 0;
    plan->executor(*plan, in, out);
    return 1;
  }
  FftCorePlan& c = plan->core;
  if (!KernelsFitBuffers(c, in, out)) return 0;
  if (!c.inPlace && in == out && c.passCount > 1) return 0;  // an out-of-place plan needs two buffers
  RunCore(c, in, out);
  return 1;
}

void DestroyFftPlan(FftPlan* plan) {
  if (plan == nullptr) return;
  DestroyLinePlans(*plan);
  if (plan->core.holdsSharedTable) ReleaseSharedTable(plan->core.n, plan->core.tableKind);
  delete plan;
}

FftPlan* CreateFftPlanLocked(int32_t n, double* in, double* out, int32_t direction, int32_t flags) {
  std::lock_guard<std::mutex> hold(g_planLock);
  return CreateFftPlan(n, in, out, direction, flags);
}

void DestroyFftPlanLocked(FftPlan* plan) {
  std::lock_guard<std::mutex> hold(g_planLock);
  DestroyFftPlan(plan);
}

const char* FftPlanKernelSetName(const FftPlan* plan) {
  return plan->core.kernelSet >= 0 ? kFftKernelSets[plan->core.kernelSet].name : nullptr;
}
int32_t FftPlanMap(const FftPlan* plan) { return plan->core.map; }
int32_t FftPlanPassCount(const FftPlan* plan) { return plan->core.passCount; }
int32_t FftPlanPassRadix(const FftPlan* plan, int32_t pass) {
  return pass >= 0 && pass < plan->core.passCount ? plan->core.passes[pass].radix : 0;
}
const double* FftPlanTable(const FftPlan* plan) { return plan->core.log2n < 2 ? nullptr : plan->core.table; }
const FftPlan* FftPlanLine(const FftPlan* plan, int32_t dimension) {
  return dimension >= 0 && dimension < 3 ? plan->lines[dimension] : nullptr;
}

int32_t SelfTestFftKernels(int32_t n, double* in, double* out, int32_t direction, int32_t flags) {
  std::unique_ptr<FftPlan> plan = NewPlan(n, in, out, direction, flags);
  if (!plan) return -1;
  FftCorePlan& c = plan->core;
  if (c.log2n < 2) return 0;
  const auto fill = [&] {
    for (int32_t j = 0; j < n; ++j) {
      in[2 * j] = j + 1;
      in[2 * j + 1] = n - j;
    }
  };
  const double* result = c.inPlace ? in : out;
  // The reference: "normal" with map 0.
  AlignedBuffer reference = AllocFftAligned(2 * static_cast<size_t>(n));
  c.kernelSet = 0;
  c.map = 0;
  c.tableKind = kFftKernelSets[0].tableKind;
  BuildTable(c.tableKind, n, c.ownTable.get());
  ApplyChoice(c);
  fill();
  RunCore(c, in, out);
  std::memcpy(reference.get(), result, 2 * static_cast<size_t>(n) * sizeof(double));

  int32_t errors = 0;
  int32_t builtKind = kFftKernelSets[0].tableKind;
  const uint32_t working = WorkingFeatures(c);
  for (int32_t s = 0; kFftKernelSets[s].name != nullptr; ++s) {
    if (!SetUsable(kFftKernelSets[s], working, c.flags)) continue;
    if (kFftKernelSets[s].tableKind != builtKind) {
      builtKind = kFftKernelSets[s].tableKind;
      BuildTable(builtKind, n, c.ownTable.get());
    }
    for (int32_t map = 0; map < kFftMapCount; ++map) {
      c.kernelSet = s;
      if (BuildPassMap(c, s, map) != 0) continue;
      ApplyChoice(c);
      fill();
      RunCore(c, in, out);
      double sum = 0;
      for (int32_t i = 0; i < 2 * n; ++i) sum += std::abs(reference[static_cast<size_t>(i)] - result[i]);
      if (sum > n * 1e-8) ++errors;
    }
  }
  return errors;
}

}  // namespace fft
