// Time constants of the dynamics units: a one-pole smoother's coefficient
// from milliseconds and a rate, and an attack/release pair of them.
#pragma once

#include <cmath>
#include <mutex>

namespace framework {

// Factors between natural logarithms and decibels, and the offset that keeps
// the logarithm of silence finite.
constexpr double kLnToDb = 8.685889638065037;
constexpr double kDbToLn = 0.11512925464970228;
constexpr double kLevelFloor = 1e-25;

inline double LinearToDb(double x) { return std::log(x) * kLnToDb; }
inline double DbToLinear(double x) { return std::exp(x * kDbToLn); }

class EnvelopeDetector {
 public:
  EnvelopeDetector() { UpdateCoef(); }
  EnvelopeDetector(double ms, double sampleRate) : sampleRate_(sampleRate), time_(ms) { UpdateCoef(); }
  virtual ~EnvelopeDetector() = default;

  virtual void SetTc(double ms) {
    time_ = ms;
    UpdateCoef();
  }
  virtual double GetTc() const { return time_; }
  virtual void SetSampleRate(double hz) {
    sampleRate_ = hz;
    UpdateCoef();
  }
  virtual double GetSampleRate() const { return sampleRate_; }
  // coefficient = exp(-1000 / (ms x 1.44 x rate)): the distance to a steady
  // target halves in about ms milliseconds.
  virtual void UpdateCoef();

  double Coefficient() const { return coefficient_; }
  void Run(double target, double* state) const { *state = target + (*state - target) * coefficient_; }

 private:
  double sampleRate_ = 44100.0;
  double time_ = 1.0;
  double coefficient_ = 0.0;
};

struct NoLock {
  void lock() {}
  void unlock() {}
};

// Lock is std::recursive_mutex in the locked builds, NoLock in the others.
template <class Lock>
class AttRelEnvelopeT {
 public:
  AttRelEnvelopeT(double attackMs, double releaseMs, double sampleRate) {
    attack_.SetTc(attackMs);
    attack_.SetSampleRate(sampleRate);
    release_.SetTc(releaseMs);
    release_.SetSampleRate(sampleRate);
  }
  virtual ~AttRelEnvelopeT() = default;

  virtual void SetAttack(double ms) {
    std::lock_guard<Lock> hold(lock_);
    attack_.SetTc(ms);
  }
  virtual double GetAttack() const { return attack_.GetTc(); }
  virtual void SetRelease(double ms) {
    std::lock_guard<Lock> hold(lock_);
    release_.SetTc(ms);
  }
  virtual double GetRelease() const { return release_.GetTc(); }
  virtual void SetSampleRate(double hz) {
    std::lock_guard<Lock> hold(lock_);
    attack_.SetSampleRate(hz);
    release_.SetSampleRate(hz);
  }
  virtual double GetSampleRate() const { return attack_.GetSampleRate(); }

  // Attack coefficient while the target is above the state, else release.
  void Run(double target, double* state) const {
    const double c = target > *state ? attack_.Coefficient() : release_.Coefficient();
    *state = target + (*state - target) * c;
  }

 protected:
  mutable Lock lock_;
  EnvelopeDetector attack_;
  EnvelopeDetector release_;
};

using AttRelEnvelope = AttRelEnvelopeT<NoLock>;
using LockedAttRelEnvelope = AttRelEnvelopeT<std::recursive_mutex>;

}  // namespace framework

