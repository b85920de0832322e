#include "ButterworthDesign.h"

#include <algorithm>
#include <cmath>

namespace eightband {

void ButterworthDesign::Design(double sampleRate, int32_t order, double cutoffHz) {
  order_ = std::clamp(order, 1, kMaxOrder);
  sections_ = 0;
  if (!(sampleRate > 0.0)) return;
  const double nyquist = sampleRate / 2.0;
  const double fc = std::clamp(std::isnan(cutoffHz) ? 1.0 : cutoffHz, 1e-3, 0.95 * nyquist);
  // s = (1 - 1/z) / (1 + 1/z) maps the analog frequency tan(pi f / fs) onto f.
  const double k = std::tan(M_PI * fc / sampleRate);
  const double k2 = k * k;
  // The odd order's real pole comes first. Its high-pass numerator keeps the
  // prototype's orientation (-1 + 1/z): the magnitude is the same, the
  // passband is inverted, as stored presets were tuned with.
  if (order_ % 2 == 1) {
    const double a0 = 1.0 + k;
    FilterSection& s = section_[sections_++];
    if (highPass_)
      s = {-1.0 / a0, 1.0 / a0, 0.0, (k - 1.0) / a0, 0.0};
    else
      s = {k / a0, k / a0, 0.0, (k - 1.0) / a0, 0.0};
  }
  for (int32_t p = 0; p < order_ / 2; ++p) {
    // Conjugate pole pair at angle (2p + 1) pi / 2n from the imaginary axis.
    const double damping = 2.0 * std::sin(M_PI * (2.0 * p + 1.0) / (2.0 * order_));
    const double a0 = 1.0 + damping * k + k2;
    const double a1 = 2.0 * (k2 - 1.0) / a0;
    const double a2 = (1.0 - damping * k + k2) / a0;
    FilterSection& s = section_[sections_++];
    if (highPass_)
      s = {1.0 / a0, -2.0 / a0, 1.0 / a0, a1, a2};
    else
      s = {k2 / a0, 2.0 * k2 / a0, k2 / a0, a1, a2};
  }
}

std::complex<double> ButterworthDesign::Response(double normalisedFrequency) const {
  const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * normalisedFrequency);
  const std::complex<double> z2 = z1 * z1;
  std::complex<double> h = 1.0;
  for (int32_t i = 0; i < sections_; ++i) {
    const FilterSection& s = section_[i];
    h *= (s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 + s.a1 * z1 + s.a2 * z2);
  }
  return h;
}

}  // namespace eightband
