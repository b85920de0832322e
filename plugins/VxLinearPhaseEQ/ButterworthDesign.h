// Digital Butterworth high- and low-pass filters of order 1 to 5 from the
// analog prototype by the bilinear transform, the cut-off pre-warped so that
// it lands exactly where asked: a cascade of second-order sections (and one
// first-order section for odd orders) with its complex response.
#pragma once

#include <complex>
#include <cstdint>

namespace eightband {

struct FilterSection {
  double b0, b1, b2, a1, a2;  // normalised by a0
};

class ButterworthDesign {
 public:
  static constexpr int32_t kMaxOrder = 5;
  static constexpr int32_t kMaxSections = (kMaxOrder + 1) / 2;

  explicit ButterworthDesign(bool highPass) : highPass_(highPass) {}

  // The cut-off is kept below 0.95 of half the rate, where the design holds.
  void Design(double sampleRate, int32_t order, double cutoffHz);
  // The transfer function at e^(j 2 pi f), f the frequency over the rate.
  std::complex<double> Response(double normalisedFrequency) const;

  bool HighPass() const { return highPass_; }
  int32_t Order() const { return order_; }
  int32_t SectionCount() const { return sections_; }
  const FilterSection& Section(int32_t i) const { return section_[i]; }

 private:
  bool highPass_;
  int32_t order_ = 0;
  int32_t sections_ = 0;
  FilterSection section_[kMaxSections] = {};
};

}  // namespace eightband
