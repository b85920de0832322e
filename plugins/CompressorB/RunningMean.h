// The mean of the last N block values (about 300 ms of blocks), kept as a
// sum that rises from 0 while the history fills.
#pragma once

#include <cstdint>
#include <vector>

class RunningMean {
 public:
  // Room for windows up to maxLength blocks; the history is emptied.
  void Reserve(int32_t maxLength);
  void Add(double value, int32_t length);
  void Reset();
  double Sum() const { return sum_; }
  int32_t Count() const { return count_; }

 private:
  std::vector<double> ring_;
  int32_t first_ = 0;
  int32_t count_ = 0;
  double sum_ = 0.0;
};
