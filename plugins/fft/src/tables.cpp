// Twiddle tables, the aligned buffers that hold them, and the process-wide
// list through which plans of one size and table kind share one.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Engine.h"

namespace fft {
namespace {

constexpr double kTwoPi = 6.283185307179586;

struct SharedTable {
  int32_t n;
  int32_t kind;
  AlignedBuffer table;
  int32_t users;
};
std::vector<SharedTable> g_sharedTables;

void BuildNormalTable(int32_t n, double* t) {
  for (int32_t j = 0; j < n; ++j) {
    t[2 * j] = std::cos(kTwoPi * j / n);
    t[2 * j + 1] = std::sin(kTwoPi * j / n);
  }
}

// Entries (cot, sin) where the sine is not zero; (cot 3 theta, sin 3 theta /
// sin theta) in the last quarter; huge and tiny stand-ins where it is.
void BuildFmaTable(int32_t n, double* t) {
  for (int32_t j = 1; j < 3 * n / 4; ++j) {
    const double s = std::sin(kTwoPi * j / n);
    t[2 * j] = std::cos(kTwoPi * j / n) / s;
    t[2 * j + 1] = s;
  }
  for (int32_t j = 1; j < n / 4; ++j) {
    t[2 * (3 * n / 4 + j)] = t[2 * (3 * j)];
    t[2 * (3 * n / 4 + j) + 1] = t[2 * (3 * j) + 1] / t[2 * j + 1];
  }
  double big = 65536.0;
  for (int i = 0; i < 4; ++i) big *= big;  // 2^256
  const double small = 1.0 / big;
  t[0] = big;
  t[1] = small;
  t[2 * (n / 2)] = -big;
  t[2 * (n / 2) + 1] = small;
  t[2 * (3 * n / 4)] = big;
  t[2 * (3 * n / 4) + 1] = 1.0;
}

// The roots of a twiddled pass over r rows of m points (n = r m): pair p of
// positions t = 2p, 2p + 1, row j (1 to r - 1): cos(2 pi j t / n) for both
// halves of each lane, then the sines; packed, (cos, sin) of each lane.
double* BuildCodeletPassRoots(int32_t r, int32_t m, double* roots) {
  const int32_t n = r * m;
  const bool packed = CodeletRootsPacked(n);
  const int32_t perRow = packed ? 4 : 8;
  for (int32_t p = 0; p < m / 2; ++p)
    for (int32_t j = 1; j < r; ++j) {
      double* e = roots + perRow * ((r - 1) * p + j - 1);
      for (int32_t lane = 0; lane < 2; ++lane) {
        const int32_t k = j * (2 * p + lane);
        const double c = std::cos(kTwoPi * k / n), s = std::sin(kTwoPi * k / n);
        if (packed) {
          e[2 * lane] = c;
          e[2 * lane + 1] = s;
        } else {
          e[2 * lane] = e[2 * lane + 1] = c;
          e[4 + 2 * lane] = e[4 + 2 * lane + 1] = s;
        }
      }
    }
  return roots + CodeletPassRootsDoubles(r, m);
}

void BuildCodeletRoots(int32_t n, double* t) {
  for (int32_t map = kFirstCodeletMap; map < kFirstCodeletMap + 2; ++map) {
    const CodeletShape shape = CodeletShapeOf(n, map);
    if (shape.m == 0) continue;
    double* next = BuildCodeletPassRoots(shape.r1, shape.m, t + CodeletRootsOffset(n, map));
    if (shape.r2 > 1) BuildCodeletPassRoots(shape.r2, shape.r1 * shape.m, next);
  }
}

}  // namespace

void AlignedFree::operator()(double* p) const { std::free(p); }

AlignedBuffer AllocFftAligned(size_t doubles) {
  // 64 bytes: a whole cache line, more than the 16 the packed kernels need
  const size_t bytes = ((doubles * sizeof(double) + 63) / 64) * 64;
  return AlignedBuffer(static_cast<double*>(std::aligned_alloc(64, bytes == 0 ? 64 : bytes)));
}

AlignedBuffer AllocFftTable(int32_t n) {
  const size_t codeletRoots =
      CodeletRootsDoubles(n, kFirstCodeletMap) + CodeletRootsDoubles(n, kFirstCodeletMap + 1);
  const size_t doubles =
      codeletRoots > 0 ? CodeletRootsOffset(n, kFirstCodeletMap) + codeletRoots : 2 * static_cast<size_t>(n) + 2;
  AlignedBuffer table = AllocFftAligned(doubles);
  if (table) std::fill(table.get(), table.get() + doubles, 0.0);
  return table;
}

void BuildTable(int32_t kind, int32_t n, double* table) {
  if (kind == kFmaTable) {
    BuildFmaTable(n, table);
    BuildCodeletRoots(n, table);
  } else {
    BuildNormalTable(n, table);
  }
}

const double* AcquireSharedTable(int32_t n, int32_t kind) {
  for (SharedTable& s : g_sharedTables)
    if (s.n == n && s.kind == kind) {
      ++s.users;
      return s.table.get();
    }
  return nullptr;
}

void RegisterSharedTable(int32_t n, int32_t kind, AlignedBuffer table) {
  g_sharedTables.push_back({n, kind, std::move(table), 1});
}

void ReleaseSharedTable(int32_t n, int32_t kind) {
  for (auto it = g_sharedTables.begin(); it != g_sharedTables.end(); ++it)
    if (it->n == n && it->kind == kind) {
      if (--it->users == 0) g_sharedTables.erase(it);
      return;
    }
}

int32_t FftSharedTableCount() { return static_cast<int32_t>(g_sharedTables.size()); }

int32_t FftSharedTableUsers(int32_t n, int32_t kind) {
  for (const SharedTable& s : g_sharedTables)
    if (s.n == n && s.kind == kind) return s.users;
  return 0;
}

}  // namespace fft
