// Two- and three-dimensional plans: one-dimensional line plans over rows
// (contiguous), columns and depth lines (strided, gathered into a work
// buffer), in the order creation measured to be faster.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "Engine.h"

namespace fft {
namespace {

// What a line plan keeps of the caller's flags; it is always in place.
constexpr int32_t kLineFlags = 0x12006e;

double* At(double* base, int64_t element) { return base + 2 * element; }

void GatherStrided(double* dst, const double* src, int32_t stride, int32_t count) {
  for (int32_t j = 0; j < count; ++j) std::memcpy(dst + 2 * j, src + 2 * int64_t{j} * stride, 2 * sizeof(double));
}

void ScatterStrided(double* dst, const double* src, int32_t stride, int32_t count) {
  for (int32_t j = 0; j < count; ++j) std::memcpy(dst + 2 * int64_t{j} * stride, src + 2 * j, 2 * sizeof(double));
}

// A strided line of `from` through work 0 into `to`.
void StridedLine(FftPlan& p, FftPlan& line, const double* from, double* to, int32_t stride, int32_t count) {
  GatherStrided(p.work0.get(), from, stride, count);
  RunCore(line.core, p.work0.get(), p.work1.get());
  ScatterStrided(to, p.work0.get(), stride, count);
}

void Rows(FftPlan& p, double* data, int32_t plane) {
  for (int32_t j = 0; j < p.n2; ++j)
    RunCore(p.lines[0]->core, At(data, int64_t{j} * p.s2 + int64_t{plane} * p.s3), p.work0.get());
}

void Columns(FftPlan& p, double* from, double* to, int32_t plane) {
  for (int32_t i = 0; i < p.n1; ++i) {
    const int64_t first = i + int64_t{plane} * p.s3;
    StridedLine(p, *p.lines[1], At(from, first), At(to, first), p.s2, p.n2);
  }
}

void Depth(FftPlan& p, double* data) {
  for (int32_t j = 0; j < p.n2; ++j)
    for (int32_t i = 0; i < p.n1; ++i) {
      double* first = At(data, i + int64_t{j} * p.s2);
      StridedLine(p, *p.lines[2], first, first, p.s3, p.n3);
    }
}

void Run2DRowsFirst(FftPlan& p, double* in, double* out) {
  Rows(p, in, 0);
  Columns(p, in, out, 0);
}

void Run2DColumnsFirst(FftPlan& p, double* in, double* out) {
  Columns(p, in, out, 0);
  Rows(p, out, 0);
}

void Run3DByPhase(FftPlan& p, double* in, double* out) {
  for (int32_t k = 0; k < p.n3; ++k) Rows(p, in, k);
  for (int32_t k = 0; k < p.n3; ++k) Columns(p, in, out, k);
  Depth(p, out);
}

void Run3DByPlane(FftPlan& p, double* in, double* out) {
  for (int32_t k = 0; k < p.n3; ++k) {
    Rows(p, in, k);
    Columns(p, in, out, k);
  }
  Depth(p, out);
}

void Run3DKeepInputByPhase(FftPlan& p, double* in, double* out) {
  for (int32_t k = 0; k < p.n3; ++k) Columns(p, in, out, k);
  for (int32_t k = 0; k < p.n3; ++k) Rows(p, out, k);
  Depth(p, out);
}

void Run3DKeepInputByPlane(FftPlan& p, double* in, double* out) {
  for (int32_t k = 0; k < p.n3; ++k) {
    Columns(p, in, out, k);
    Rows(p, out, k);
  }
  Depth(p, out);
}

double SecondsToRun(FftPlan& p, FftMultiExecutor run) {
  const auto start = std::chrono::steady_clock::now();
  run(p, p.in, p.out);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The plan record, its work pair and one line plan per distinct length; null
// when a length is not a power of two or memory runs out.
std::unique_ptr<FftPlan> NewMultiPlan(const int32_t (&n)[3], int32_t s2, int32_t s3, double* in, double* out,
                                      int32_t direction, int32_t flags) {
  auto plan = std::unique_ptr<FftPlan>(new (std::nothrow) FftPlan());
  if (!plan) return nullptr;
  FftPlan& p = *plan;
  p.n1 = n[0];
  p.n2 = n[1];
  p.n3 = n[2];
  p.s2 = s2;
  p.s3 = s3;
  p.in = in;
  p.out = (flags & FFT_IN_PLACE) != 0 ? in : out;
  const size_t longest = static_cast<size_t>(std::max({n[0], n[1], n[2], 1}));
  p.work0 = AllocFftAligned(2 * longest);
  p.work1 = AllocFftAligned(2 * longest);
  if (!p.work0 || !p.work1) return nullptr;
  std::fill(p.work0.get(), p.work0.get() + 2 * longest, 0.0);
  std::fill(p.work1.get(), p.work1.get() + 2 * longest, 0.0);
  // Rows are transformed in the caller's buffers: they decide the alignment the kernels may need.
  int32_t lineFlags = (flags & kLineFlags) | FFT_IN_PLACE;
  if (Misaligned(p.in) || Misaligned(p.out)) lineFlags |= FFT_UNALIGNED;
  const int dims = n[2] == 0 ? 2 : 3;
  for (int d = 0; d < dims; ++d) {
    for (int e = 0; e < d && !p.lines[d]; ++e)
      if (n[e] == n[d]) p.lines[d] = p.lines[e];
    if (!p.lines[d]) p.lines[d] = CreateFftPlan(n[d], p.work0.get(), p.work1.get(), direction, lineFlags);
    if (!p.lines[d]) {
      DestroyLinePlans(p);
      return nullptr;
    }
  }
  return plan;
}

}  // namespace

void DestroyLinePlans(FftPlan& p) {
  for (int d = 0; d < 3; ++d) {
    FftPlan* line = p.lines[d];
    if (!line) continue;
    for (FftPlan*& same : p.lines)
      if (same == line) same = nullptr;
    DestroyFftPlan(line);
  }
}

FftPlan* CreateFftPlan2D(int32_t n1, int32_t n2, int32_t s2, double* in, double* out, int32_t direction,
                         int32_t flags) {
  std::unique_ptr<FftPlan> plan = NewMultiPlan({n1, n2, 0}, s2, 0, in, out, direction, flags);
  if (!plan) return nullptr;
  if ((flags & FFT_PRESERVE_INPUT) != 0) {
    plan->executor = &Run2DColumnsFirst;
    return plan.release();
  }
  // The four layouts run the same order; their times are what a verbose creation shows.
  static const char* const layouts[] = {"Block-Block", "Block-Cyclic", "Cyclic-Block", "Cyclic-Cyclic"};
  for (const char* layout : layouts) {
    const double seconds = SecondsToRun(*plan, &Run2DRowsFirst);
    if (g_fftVerbose) std::printf("%s : %lf.\n", layout, seconds);
  }
  plan->executor = &Run2DRowsFirst;
  return plan.release();
}

FftPlan* CreateFftPlan3D(int32_t n1, int32_t n2, int32_t n3, int32_t s2, int32_t s3, double* in, double* out,
                         int32_t direction, int32_t flags) {
  if (n3 == 0) return nullptr;  // a length that is no power of two
  std::unique_ptr<FftPlan> plan = NewMultiPlan({n1, n2, n3}, s2, s3, in, out, direction, flags);
  if (!plan) return nullptr;
  const bool keep = (flags & FFT_PRESERVE_INPUT) != 0;
  const FftMultiExecutor first = keep ? &Run3DKeepInputByPhase : &Run3DByPhase;
  const FftMultiExecutor second = keep ? &Run3DKeepInputByPlane : &Run3DByPlane;
  const double firstSeconds = SecondsToRun(*plan, first);
  plan->executor = SecondsToRun(*plan, second) < firstSeconds ? second : first;
  return plan.release();
}

}  // namespace fft
