// A direct DFT for checking the engine: exact twiddles from one table of the
// n-th roots in long double, indexed by j k mod n.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

class DirectDft {
 public:
  explicit DirectDft(int32_t n) : n_(n), cos_(static_cast<size_t>(n)), sin_(static_cast<size_t>(n)) {
    for (int32_t j = 0; j < n; ++j) {
      const long double a = 2.0L * static_cast<long double>(M_PI) * j / n;
      cos_[static_cast<size_t>(j)] = std::cos(a);
      sin_[static_cast<size_t>(j)] = std::sin(a);
    }
  }
  // Bin k of the transform of x (interleaved), direction -1 forward.
  void Bin(const double* x, int32_t k, int32_t direction, double* re, double* im) const {
    long double sr = 0, si = 0;
    const long double sign = direction == -1 ? -1.0L : 1.0L;
    for (int32_t j = 0; j < n_; ++j) {
      const size_t idx = static_cast<size_t>((static_cast<int64_t>(j) * k) % n_);
      const long double c = cos_[idx], s = sign * sin_[idx];
      sr += x[2 * j] * c - x[2 * j + 1] * s;
      si += x[2 * j] * s + x[2 * j + 1] * c;
    }
    *re = static_cast<double>(sr);
    *im = static_cast<double>(si);
  }

 private:
  int32_t n_;
  std::vector<long double> cos_, sin_;
};

inline void FillRandom(double* x, int32_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int32_t i = 0; i < 2 * n; ++i) x[i] = u(rng);
}
