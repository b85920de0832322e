// The two reverb engines of the effect. Both run four times oversampled in
// double precision: CReverb runs its whole network on the caller's thread;
// CReverbB runs a denser network's comb lines on a worker of its own, ahead
// of its allpass chains on the caller's thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/dsp/SamplingRateConverter.h"
#include "reverbb/FastChains.h"
#include "reverbb/NetworkParts.h"
#include "reverbb/SideWorker.h"

namespace reverbb {

// What both engines share: rate and oversampling, room size, the gliding
// pre-delay, the wet level and the converter with its two work buffer pairs.
// The converter filters its two channels on the caller's thread: handing
// about 2000 filter steps per channel to workers cost more than it saved.
class CRev {
 public:
  CRev();
  virtual ~CRev() = default;
  CRev(const CRev&) = delete;
  CRev& operator=(const CRev&) = delete;

  // Rates of 0 or less are ignored.
  virtual void SetSampleRate(double rate);
  // Factors of 0 or less are ignored; the converter's low-pass mode is used.
  void SetOversampling(int32_t factor);
  double InternalRate() const { return converter_.Factor() * rate_; }
  // Room size factor (metres / 34); 0 or less, or unchanged, is ignored.
  void SetSize(double size);
  void SetPreDelay(double ms);
  void SetPreDelaySamples(int32_t samples);
  int32_t PreDelaySamples() const { return preDelaySamples_; }
  double PreDelayMs() const { return preDelayMs_; }
  double PreDelayPosition() const { return current_; }
  void SetWetLevel(double wet) {
    wet_ = wet;
    dry_ = 1.0 - wet;
  }
  virtual void Clear();

 protected:
  virtual void RecomputeLengths();
  // After every length change, once all lines have their new lengths.
  virtual void LengthsChanged() {}
  void ResizePreDelayLines();
  // One oversampled frame of the pre-delay glide.
  void AdvanceGlide();
  // k frames of it, each frame's position into position; true when the
  // position stood still through them.
  bool AdvanceGlide(double* position, int32_t k);
  void EnsureWorkBuffers(int32_t frames);
  // Runs frames at..at+k of net_ through the down stage's filters, in place,
  // unless the factor is 1; in a fast block whole groups of four from the
  // block's start, with only the frames Decimate keeps filtered, a group
  // cut by k waiting for the next call.
  void FilterDown(int32_t at, int32_t k);
  // The filters' one-frame steps over frames at..at+k.
  void FilterDownSteps(int32_t at, int32_t k);
  // Every factor-th frame of net_, which the network has run through the
  // down stage's filters, into n output frames.
  void Decimate(double* outL, double* outR, int32_t n) const;
  // Up-samples n frames into up_ from its frame first and hands each
  // oversampled frame's index from there and two values to stage in the
  // same loop, so the stage's recursion overlaps the filters'. The
  // converter's filters and arithmetic, so its bits.
  template <class Stage>
  void UpsampleWith(const double* inL, const double* inR, size_t first, int32_t n, Stage&& stage) {
    const int32_t f = converter_.Factor();
    double* l = up_[0].data() + first;
    double* r = up_[1].data() + first;
    if (f == 1) {
      converter_.Upsample(inL, inR, l, r, n);
      for (int32_t i = 0; i < n; ++i) stage(static_cast<size_t>(i), l[i], r[i]);
      return;
    }
    // both channels' filters in one register; the stuffed zeros after each frame
    framework::ConverterBiquadPair up(converter_.Up(0), converter_.Up(1));
    const __m128d gain = _mm_set1_pd(f);
    auto emit = [&](size_t i, __m128d y) {
      _mm_store_sd(l + i, y);
      _mm_storeh_pd(r + i, y);
      stage(i, _mm_cvtsd_f64(y), _mm_cvtsd_f64(_mm_unpackhi_pd(y, y)));
    };
    for (int32_t k = 0; k < n; ++k) {
      const size_t at = static_cast<size_t>(k) * static_cast<size_t>(f);
      emit(at, up.Step(_mm_mul_pd(gain, _mm_set_pd(inR[k], inL[k]))));
      for (int32_t j = 1; j < f; ++j) emit(at + static_cast<size_t>(j), up.Step(_mm_setzero_pd()));
    }
    up.Keep(converter_.Up(0), converter_.Up(1));
  }

  // This block may run the fast forms of the stages (FastStages.h): they are
  // turned on and the factor is 4; each stage still refuses a piece whose
  // values it cannot take.
  bool fastBlock_ = false;
  // frames of net_ the down stage's fast form has taken in this block
  int32_t downDone_ = 0;
  double rate_ = 48000.0;
  double size_ = 1.0;
  double wet_ = 1.0, dry_ = 0.0;
  bool running_ = false;
  bool clearOnChange_ = false;
  framework::SamplingRateConverter converter_;
  std::vector<double> up_[2], net_[2];
  PreDelayLine preDelay_[2];

 private:
  int32_t preDelaySamples_ = 0;
  double preDelayMs_ = 0.0;
  double target_ = -1.0, current_ = -1.0;
  double glideStart_ = 0.0, glideSpan_ = 0.0;
  int32_t glideCountdown_ = 0;
  GlideOscillator glide_;
};

class CReverb : public CRev {
 public:
  CReverb();

  void SetSampleRate(double rate) override;
  // Seconds for 60 dB, held through later size and rate changes; unchanged
  // is ignored.
  void SetDecayTime(double seconds);
  // Every allpass coefficient, every comb line's loop damping.
  void SetDiffusion(double g);
  void SetDamping(double d);
  void Clear() override;
  // n base-rate frames in and out.
  void ProcessBlock(const double* inL, const double* inR, double* outL, double* outR, int32_t n);

  const CombLine& Comb(int32_t side, int32_t i) const { return combs_[side][static_cast<size_t>(i)]; }

 protected:
  void RecomputeLengths() override;
  void LengthsChanged() override;
  // The up stage and the network over a block of n frames.
  virtual void RunBlock(const double* inL, const double* inR, int32_t n);
  // Up-samples host frames from..from+n of inL, inR into up_, then
  // s = gain ((1 - a) y - a s) of the DC-blocked sum of both channels into
  // the same frames of s, which starts at the block's first frame.
  void UpsampleAndConditionWith(const double* inL, const double* inR, int32_t from, int32_t n, double gain,
                                double* s);
  // Lets the comb lines run their fast form in the next piece when every
  // value they can hold stays small with that piece's input peak.
  void GateCombs(double inputPeak);
  // The frames of the next piece of a block: no comb line runs past what
  // it may.
  int32_t ChunkFrames(int32_t left) const;
  void ApplyDecayTime(double seconds);
  // The feedback of every comb line for 60 dB in the given samples.
  void SetLoopGains(double samples, bool enable);
  void RedesignDcBlockers();

  double decayTime_ = 1.0;
  double diffusion_ = 0.7;
  double damping_ = 0.5;
  double a_ = 0.5, a2_ = 0.5;
  double dcCutoff_ = 8.0;
  std::array<std::array<CombLine, 6>, 2> combs_;  // sets A (left) and B (right)
  std::array<DiffusionAllpass, 6> a_ap_;           // A1..A6
  std::array<DiffusionAllpass, 4> b_ap_;           // B1..B4
  DcBlocker dcIn_, dcOut_[2];
  double inputState_ = 0.0;
  double midState_[2] = {0.0, 0.0};
  // At least the magnitude of every value the comb lines hold and their
  // loop filters; infinite once a loop may grow.
  double combBound_ = 0.0;
  // The same for each plain allpass line, A1..A6 then B1..B4, and whether
  // this block's reads of them are all known finite.
  std::array<double, 10> allpassBounds_{};
  bool allpassesFinite_ = false;
  // and whether the inputs of the mid low-passes and of the output DC
  // blockers are known within the fast forms' limit
  bool midInputsSmall_ = false, dcInputsSmall_ = false;
  std::vector<CombLine*> allCombs_;
  std::vector<DiffusionAllpass*> allAllpasses_;

 private:
  // Up-samples n frames and conditions the network's input from them; the
  // largest magnitude of that input.
  double UpsampleAndCondition(const double* inL, const double* inR, int32_t n);
  void RunNetwork(int32_t m);
  void RunChunk(int32_t at, int32_t k);
  bool GateAllpasses();
  // The piece's two sides through the mid low-pass, in place.
  void RunMidLowpass(double* left, double* right, int32_t k);
  // The piece's two sides from the last allpasses into net_; steady: one
  // pre-delay position for the whole piece.
  void RunOutputStage(int32_t at, int32_t k, bool steady);
  // Its fast form: false, with nothing changed, where it does not take the
  // piece.
  bool RunOutputStageFast(int32_t at, int32_t k, bool steady);
  // The pre-delay lines over the piece, u from source(i), each result to
  // sink(i, y).
  template <class Source, class Sink>
  void RunPreDelay(int32_t k, bool steady, Source&& source, Sink&& sink);

  // the block's conditioned input
  std::vector<double> conditioned_;
  // one piece's pre-delay positions and the two sides
  struct Chunk {
    std::array<double, kLongChunkFrames> position{}, left{}, right{};
  };
  Chunk chunk_;
};

class CReverbB : public CReverb {
 public:
  // threaded: a worker runs the comb lines ahead while the caller's thread
  // runs the allpass chains behind them, when the process may use more than
  // one core; otherwise the caller runs both, a piece at a time, with the
  // same result.
  explicit CReverbB(bool threaded = true);

  void SetSampleRate(double rate) override;
  void Clear() override;

 protected:
  void RecomputeLengths() override;
  void RunBlock(const double* inL, const double* inR, int32_t n) override;

 private:
  struct BothChains;
  // The block's up stage in pieces, each published through upDone_.
  void RunUpStage();
  // The frames of the next piece of comb lines: none runs past what it may.
  int32_t CombFrames(int32_t left) const;
  // Both sides' comb lines over k frames from at, gated on the piece's
  // input, their sums into combSums_. summed, where given, is told at + k
  // as soon as the sums are in, before the lines take their new values:
  // the chains need only the sums.
  void RunCombs(int32_t at, int32_t k, std::atomic<int32_t>* summed = nullptr);
  void RunCombsAhead();
  void RunChainsBehind();
  // The frames done says are done, once more than beyond are.
  int32_t WaitPast(std::atomic<int32_t>& done, int32_t beyond);
  // Publishes progress, waking a side that sleeps on it.
  void Publish(std::atomic<int32_t>& done, int32_t value);

  double gIn_ = 0.3;
  double sideState_[2] = {0.0, 0.0};
  std::array<std::array<DiffusionAllpass, 4>, 2> diffusers_;  // sets C (left) and D (right)
  std::array<std::array<CombLine, 12>, 2> denseCombs_;        // sets E (left) and F (right)
  // the block: its input, the conditioned mono input, the pre-delay
  // position of every frame, and each side's comb sums
  const double* in_[2] = {nullptr, nullptr};
  int32_t frames_ = 0;
  std::vector<double> mono_;
  std::vector<double> positions_;
  bool positionSteady_ = false;  // the same position for every frame of the block
  std::vector<double> combSums_[2];
  // frames of the block whose conditioned input the caller has written, and
  // whose comb sums the worker has
  std::atomic<int32_t> upDone_{0};
  std::atomic<int32_t> combsDone_{0};
  std::atomic<int32_t> sleepers_{0};  // sides asleep in WaitPast
  std::unique_ptr<ChainWork> chainWork_ = std::make_unique<ChainWork>();
  std::unique_ptr<SideWorker> worker_;
};

}  // namespace reverbb
