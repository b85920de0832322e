// Two- and three-dimensional plans against a direct multi-dimensional DFT.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "FftReference.h"
#include "fft/Fft.h"
#include "fft/FftInspect.h"

namespace {

struct Shape {
  int32_t n1, n2, n3, s2, s3;  // n3 = 0: two dimensions
  int32_t Elements() const { return n3 == 0 ? n2 * s2 : n3 * s3; }
  int32_t Planes() const { return n3 == 0 ? 1 : n3; }
  int64_t Index(int32_t i, int32_t j, int32_t k) const { return i + int64_t{j} * s2 + int64_t{k} * s3; }
};

// X[k1, k2, k3] = sum of x[i, j, k] e^(-+2 pi i (i k1 / n1 + j k2 / n2 + k k3 / n3)).
std::vector<double> DirectTransform(const Shape& s, const std::vector<double>& x, int32_t direction) {
  std::vector<double> out(x);
  const long double sign = direction == -1 ? -1.0L : 1.0L;
  const int32_t n3 = s.Planes();
  for (int32_t k3 = 0; k3 < n3; ++k3)
    for (int32_t k2 = 0; k2 < s.n2; ++k2)
      for (int32_t k1 = 0; k1 < s.n1; ++k1) {
        long double re = 0, im = 0;
        for (int32_t k = 0; k < n3; ++k)
          for (int32_t j = 0; j < s.n2; ++j)
            for (int32_t i = 0; i < s.n1; ++i) {
              const long double turns = static_cast<long double>((int64_t{i} * k1) % s.n1) / s.n1 +
                                        static_cast<long double>((int64_t{j} * k2) % s.n2) / s.n2 +
                                        static_cast<long double>((int64_t{k} * k3) % n3) / n3;
              const long double a = sign * 2.0L * static_cast<long double>(M_PI) * turns;
              const size_t at = static_cast<size_t>(2 * s.Index(i, j, k));
              const long double c = std::cos(a), d = std::sin(a);
              re += x[at] * c - x[at + 1] * d;
              im += x[at] * d + x[at + 1] * c;
            }
        const size_t at = static_cast<size_t>(2 * s.Index(k1, k2, k3));
        out[at] = static_cast<double>(re);
        out[at + 1] = static_cast<double>(im);
      }
  return out;
}

struct Aligned {
  explicit Aligned(size_t doubles) : p(static_cast<double*>(std::aligned_alloc(64, (doubles * 8 + 63) / 64 * 64))) {}
  ~Aligned() { std::free(p); }
  double* p;
};

fft::FftPlan* Create(const Shape& s, double* in, double* out, int32_t direction, int32_t flags) {
  return s.n3 == 0 ? fft::CreateFftPlan2D(s.n1, s.n2, s.s2, in, out, direction, flags)
                   : fft::CreateFftPlan3D(s.n1, s.n2, s.n3, s.s2, s.s3, in, out, direction, flags);
}

constexpr double kPadding = 12345.0;

TEST(FftMultiPlan, MatchesTheDirectTransform) {
  // Strides wider than the lines leave padding that no transform may touch.
  const Shape shapes[] = {{8, 16, 0, 20, 0}, {4, 4, 0, 4, 0}, {32, 2, 0, 33, 0},
                          {4, 8, 2, 5, 48}, {8, 8, 8, 8, 64}, {2, 4, 16, 3, 13}};
  for (const Shape& s : shapes)
    for (int32_t direction : {-1, 1})
      for (int32_t flags : {0, int32_t{fft::FFT_PRESERVE_INPUT}, int32_t{fft::FFT_IN_PLACE}}) {
        SCOPED_TRACE(std::to_string(s.n1) + "x" + std::to_string(s.n2) + "x" + std::to_string(s.n3) + " direction " +
                     std::to_string(direction) + " flags " + std::to_string(flags));
        const size_t doubles = 2 * static_cast<size_t>(s.Elements());
        Aligned in(doubles), out(doubles);
        fft::FftPlan* plan = Create(s, in.p, out.p, direction, flags);
        ASSERT_NE(plan, nullptr);
        std::vector<double> x(doubles, kPadding);
        for (int32_t k = 0; k < s.Planes(); ++k)
          for (int32_t j = 0; j < s.n2; ++j)
            FillRandom(x.data() + 2 * s.Index(0, j, k), s.n1, static_cast<unsigned>(j + 100 * k + 7));
        std::copy(x.begin(), x.end(), in.p);
        std::fill(out.p, out.p + doubles, kPadding);
        fft::ExecuteFftPlan(plan);
        const std::vector<double> expected = DirectTransform(s, x, direction);
        const double* result = (flags & fft::FFT_IN_PLACE) != 0 ? in.p : out.p;
        const double bound = 1e-12 * s.n1 * s.n2 * s.Planes();
        for (size_t i = 0; i < doubles; ++i) ASSERT_NEAR(result[i], expected[i], bound) << "double " << i;
        if ((flags & fft::FFT_PRESERVE_INPUT) != 0)
          for (size_t i = 0; i < doubles; ++i) ASSERT_EQ(in.p[i], x[i]) << "input double " << i;
        // The same transform on other buffers of the shape.
        Aligned in2(doubles), out2(doubles);
        std::copy(x.begin(), x.end(), in2.p);
        std::fill(out2.p, out2.p + doubles, kPadding);
        double* target = (flags & fft::FFT_IN_PLACE) != 0 ? in2.p : out2.p;
        ASSERT_EQ(fft::ExecuteFftPlanOn(plan, in2.p, target), 1);
        for (size_t i = 0; i < doubles; ++i) ASSERT_NEAR(target[i], expected[i], bound) << "double " << i;
        fft::DestroyFftPlan(plan);
      }
  EXPECT_EQ(fft::FftSharedTableCount(), 0);
}

TEST(FftMultiPlan, EqualLengthsShareOneLinePlanAndBadLengthsGiveNone) {
  Aligned in(2 * 8192), out(2 * 8192);
  // Sizes that no other plan here holds, each one shared table per distinct length.
  fft::FftPlan* square = fft::CreateFftPlan2D(64, 64, 64, in.p, out.p, -1, fft::FFT_ESTIMATE);
  EXPECT_EQ(fft::FftSharedTableCount(), 1);
  fft::FftPlan* cube = fft::CreateFftPlan3D(16, 32, 16, 16, 512, in.p, out.p, -1, fft::FFT_ESTIMATE);
  EXPECT_EQ(fft::FftSharedTableCount(), 3);
  fft::DestroyFftPlan(square);
  fft::DestroyFftPlan(cube);
  EXPECT_EQ(fft::FftSharedTableCount(), 0);
  EXPECT_EQ(fft::CreateFftPlan2D(16, 12, 16, in.p, out.p, -1, 0), nullptr);
  EXPECT_EQ(fft::CreateFftPlan3D(16, 16, 0, 16, 256, in.p, out.p, -1, 0), nullptr);
  EXPECT_EQ(fft::CreateFftPlan3D(16, 16, 6, 16, 256, in.p, out.p, -1, 0), nullptr);
  EXPECT_EQ(fft::FftSharedTableCount(), 0);
}

TEST(FftMultiPlan, MisalignedBuffersKeepTheLinesOffThePackedKernels) {
  const Shape s{16, 8, 0, 16, 0};
  const size_t doubles = 2 * static_cast<size_t>(s.Elements());
  Aligned in(2 * 512 + 2), out(2 * 512 + 2);  // room for the three-dimensional plan below
  double* odd = in.p + 1;
  fft::FftPlan* plan = fft::CreateFftPlan2D(s.n1, s.n2, s.s2, odd, out.p + 1, 1, 0);
  ASSERT_NE(plan, nullptr);
  std::vector<double> x(doubles);
  for (int32_t j = 0; j < s.n2; ++j) FillRandom(x.data() + 2 * s.Index(0, j, 0), s.n1, static_cast<unsigned>(j));
  std::copy(x.begin(), x.end(), odd);
  fft::ExecuteFftPlan(plan);
  const std::vector<double> expected = DirectTransform(s, x, 1);
  for (size_t i = 0; i < doubles; ++i) ASSERT_NEAR(out.p[1 + i], expected[i], 1e-10) << i;
  fft::DestroyFftPlan(plan);
  // Whatever the timing prefers, the rows in the caller's buffer rule out the packed sets.
  for (int run = 0; run < 5; ++run) {
    fft::FftPlan* p = fft::CreateFftPlan3D(16, 8, 4, 16, 128, odd, out.p + 1, -1, 0);
    for (int32_t d = 0; d < 3; ++d) {
      const std::string set = fft::FftPlanKernelSetName(fft::FftPlanLine(p, d));
      EXPECT_TRUE(set == "normal" || set == "FMA") << set;
    }
    fft::DestroyFftPlan(p);
  }
}

}  // namespace
