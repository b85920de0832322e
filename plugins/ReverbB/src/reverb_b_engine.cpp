#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "reverbb/FastChains.h"
#include "reverbb/FastStages.h"
#include "reverbb/NetworkKernels.h"
#include "reverbb/ReverbEngines.h"

namespace reverbb {

namespace {

constexpr int32_t kDenseCombBase[12] = {1257, 1333, 1499, 1501, 1535, 1637, 1738, 1904, 1999, 2020, 2120, 2509};
constexpr int32_t kDiffuserBase[4] = {30, 57, 87, 103};
// host frames of one piece of the up stage: the worker's comb lines start
// on the first while the caller up-samples the rest
constexpr int32_t kUpPieceFrames = 32;
// internal frames from which a block is handed to the worker: below them the
// hand-over and the waits between pieces cost more CPU than the worker takes
// off the caller (measured on two cores: 64 host frames at 4x oversampling
// 3.2x the caller alone, 512 frames 1.0-1.25x, 1024 frames 1.2x)
constexpr int32_t kWorkerFrames = 8192;

}  // namespace

CReverbB::CReverbB(bool threaded) {
  for (auto& side : denseCombs_)
    for (CombLine& line : side) allCombs_.push_back(&line);
  for (auto& side : diffusers_)
    for (DiffusionAllpass& ap : side) allAllpasses_.push_back(&ap);
  SetDamping(0.1);
  SetDiffusion(0.5);
  SetOversampling(4);
  a_ = a2_ = 0.1;
  if (threaded && SideWorker::CoresToRunAlongside())
    worker_ = std::make_unique<SideWorker>([this](int32_t side) {
      if (side == 0)
        RunChainsBehind();
      else
        RunCombsAhead();
    });
}

void CReverbB::SetSampleRate(double rate) {
  if (!(rate > 0.0)) return;
  CReverb::SetSampleRate(rate);
  gIn_ = 0.3;
  Clear();
}

void CReverbB::Clear() {
  CReverb::Clear();
  sideState_[0] = sideState_[1] = 0.0;
}

void CReverbB::RecomputeLengths() {
  CReverb::RecomputeLengths();
  const double c = size_ * InternalRate() / 25641.0;
  const int32_t offset = std::max(1, static_cast<int32_t>(13.0 * c));
  auto scaled = [c](int32_t k) { return std::max(1, static_cast<int32_t>(k * c)); };
  for (size_t i = 0; i < 12; ++i) {
    denseCombs_[0][i].SetLength(NextPrime(scaled(kDenseCombBase[i])));
    denseCombs_[1][i].SetLength(NextPrime(offset + scaled(kDenseCombBase[i])));
  }
  for (size_t i = 0; i < 4; ++i) {
    diffusers_[0][i].SetLength(NextPrime(scaled(kDiffuserBase[i])));
    diffusers_[1][i].SetLength(NextPrime(offset + scaled(kDiffuserBase[i])));
  }
}

void CReverbB::RunUpStage() {
  const int32_t f = converter_.Factor(), n = frames_ / f;
  for (int32_t at = 0; at < n;) {
    const int32_t k = std::min(n - at, kUpPieceFrames);
    UpsampleAndConditionWith(in_[0], in_[1], at, k, 1.0, mono_.data());
    at += k;
    Publish(upDone_, at * f);
  }
}

namespace {

// The same allpass stage of both sides, lane 0 left: each lane does the
// lattice step of AllpassRun on its own line.
struct AllpassPair {
  AllpassRun left, right;
  __m128d g;

  AllpassPair() = default;
  AllpassPair(const AllpassRun& l, const AllpassRun& r) : left(l), right(r), g(_mm_set_pd(r.g, l.g)) {}
  // Frame j of a run that wraps neither line.
  __m128d Step(__m128d u, int32_t j) {
    double* bl = left.line + left.pos + j;
    double* br = right.line + right.pos + j;
    const __m128d b = _mm_loadh_pd(_mm_load_sd(bl), br);
    const __m128d v = _mm_add_pd(u, _mm_mul_pd(g, b));
    const __m128d y = FiniteOrZero2(_mm_sub_pd(b, _mm_mul_pd(g, v)));
    _mm_store_sd(bl, v);
    _mm_storeh_pd(br, v);
    return y;
  }
  int32_t FramesToWrap(int32_t k) const { return std::min({k, left.length - left.pos, right.length - right.pos}); }
  // frames is at most each line's length: a run wraps a line at most once
  void Advance(int32_t frames) {
    left.pos += frames;
    if (left.pos >= left.length) left.pos -= left.length;
    right.pos += frames;
    if (right.pos >= right.length) right.pos -= right.length;
  }
};

double Low(__m128d v) { return _mm_cvtsd_f64(v); }
double High(__m128d v) { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

}  // namespace

// Both sides' chains in one register, lane 0 left, with their recursions on
// local copies: each frame feeds the next through s. The one-frame steps
// run frame by frame, the two lanes costing about what one side does alone;
// the fast form takes a run where it can (FastChains.h). The down stage's
// filters follow each stretch.
//
// Runs end on a fixed grid of the block's frames (the one-frame steps' also
// where an allpass line wraps), never where the comb lines' progress
// happens to stand, so that a threaded engine cuts its runs, and so takes
// each form, as one thread does.
struct CReverbB::BothChains {
  static constexpr int32_t kGrid = kMostChainFrames;
  // The fast form's runs: a line that wraps within one copies the run's
  // slots, so short runs copy less; measured best against 16, 48 and 64.
  static constexpr int32_t kFastRun = 32;

  DiffusionAllpass* allpasses[2][9];  // seven before the mid low-pass, two after
  AllpassPair pairs[9];
  __m128d s, mid;
  DcBlockerPair dc;
  PreDelayLine::BothCursor delay;
  const bool fast = FastFormsInUse();
  int32_t done = 0;  // frames of the block run
  int32_t shortest = kGrid;  // frames of the fast form's runs: no allpass line is shorter
  ChainRun fastRun{};  // the fast form's lines and gains, which stay for the block
  bool prepared = false;  // the fast form may run: its gains are stable

  explicit BothChains(CReverbB& e)
      : allpasses{{&e.a_ap_[0], &e.a_ap_[1], &e.a_ap_[2], &e.diffusers_[0][0], &e.diffusers_[0][1],
                   &e.diffusers_[0][2], &e.diffusers_[0][3], &e.a_ap_[3], &e.a_ap_[4]},
                  {&e.b_ap_[0], &e.b_ap_[1], &e.b_ap_[2], &e.diffusers_[1][0], &e.diffusers_[1][1],
                   &e.diffusers_[1][2], &e.diffusers_[1][3], &e.b_ap_[3], &e.a_ap_[5]}},
        s(_mm_set_pd(e.sideState_[1], e.sideState_[0])),
        mid(_mm_set_pd(e.midState_[1], e.midState_[0])),
        dc(e.dcOut_[0], e.dcOut_[1]),
        delay(PreDelayLine::StartBoth(e.preDelay_[0], e.preDelay_[1])) {
    for (size_t a = 0; a < 9; ++a) {
      pairs[a] = {allpasses[0][a]->Start(), allpasses[1][a]->Start()};
      shortest = std::min({shortest, pairs[a].left.length, pairs[a].right.length});
      fastRun.lines[0][a] = pairs[a].left;
      fastRun.lines[1][a] = pairs[a].right;
    }
    fastRun.gIn = e.gIn_;
    fastRun.a2 = e.a2_;
    fastRun.r[0] = Low(dc.r), fastRun.r[1] = High(dc.r);
    prepared = fast && PrepareFastChains(fastRun, *e.chainWork_);
  }

  // The frames a run of the chains may take once available frames have
  // their comb sums: up to the grid line before them, or to the end.
  static int32_t Reach(int32_t available, int32_t end) {
    return available >= end ? end : available / kGrid * kGrid;
  }

  // Runs the chains on to Reach(available, end): the fast form over a grid
  // cell, or over pieces of it as long as the shortest line, where it can;
  // the one-frame steps in runs that wrap no line where it cannot.
  void RunTo(CReverbB& e, int32_t available, int32_t end) {
    const int32_t start = done, stop = Reach(available, end);
    while (done < stop) {
      const int32_t cell = std::min(stop - done, kGrid - done % kGrid);
      if (prepared && RunFast(e, done, std::min({cell, shortest, kFastRun}))) continue;
      for (const int32_t cellEnd = done + cell; done < cellEnd;) {
        int32_t run = cellEnd - done;
        for (const AllpassPair& pair : pairs) run = pair.FramesToWrap(run);
        StepFrames(e, done, run);
        for (AllpassPair& pair : pairs) pair.Advance(run);
        done += run;
      }
    }
    if (stop > start) e.FilterDown(start, stop - start);
  }

  // The one-frame steps over a run.
  void StepFrames(CReverbB& e, int32_t at, int32_t run) {
    const __m128d gIn = _mm_set1_pd(e.gIn_), a2 = _mm_set1_pd(e.a2_), b2 = _mm_set1_pd(1.0 - e.a2_);
    const __m128d tap = _mm_set1_pd(0.15);
    const double* mono = e.mono_.data();
    const double* sumsL = e.combSums_[0].data();
    const double* sumsR = e.combSums_[1].data();
    for (int32_t j = 0; j < run; ++j) {
      const auto i = at + j;
      const __m128d u = _mm_set1_pd(mono[i]);
      const __m128d v = _mm_add_pd(u, _mm_mul_pd(gIn, s));
      s = _mm_sub_pd(s, _mm_mul_pd(gIn, v));
      __m128d x = _mm_add_pd(v, _mm_loadh_pd(_mm_load_sd(sumsL + i), sumsR + i));
      for (size_t a = 0; a < 7; ++a) x = pairs[a].Step(x, j);
      mid = FiniteOrZero2(_mm_add_pd(_mm_mul_pd(a2, mid), _mm_mul_pd(b2, x)));
      x = pairs[8].Step(pairs[7].Step(mid, j), j);
      const __m128d w = dc.Step(x);
      s = _mm_mul_pd(tap, PreDelayLine::StepBoth(e.preDelay_[0], e.preDelay_[1], delay, s, e.positions_[i]));
      Emit(e, i, s);
      s = w;
    }
  }

  // The fast form over a run from done, done moving on past it; false,
  // with nothing done, where it may not run.
  bool RunFast(CReverbB& e, int32_t at, int32_t run) {
    ChainRun& r = fastRun;
    r.mono = e.mono_.data() + at;
    for (size_t side = 0; side < 2; ++side) r.sums[side] = e.combSums_[side].data() + at;
    for (size_t a = 0; a < 9; ++a) {
      r.lines[0][a].pos = pairs[a].left.pos;
      r.lines[1][a].pos = pairs[a].right.pos;
    }
    ChainState state{{Low(s), High(s)}, {Low(mid), High(mid)}, {Low(dc.previousIn), High(dc.previousIn)},
                     {Low(dc.previousOut), High(dc.previousOut)}};
    ChainWork& work = *e.chainWork_;
    if (!StartPreparedFastChains(r, state, run, work)) return false;
    // the map and the pre-delay side by side: two chains of steps that overlap
    ChainMap map(state, work);
    const __m128d gIn = _mm_set1_pd(e.gIn_), tap = _mm_set1_pd(0.15);
    const __m128d wet = _mm_set1_pd(e.wet_), dry = _mm_set1_pd(e.dry_);
    const double* mono = r.mono;
    const double* position = e.positions_.data() + at;
    const double* inL = e.up_[0].data() + at;
    const double* inR = e.up_[1].data() + at;
    double* outL = e.net_[0].data() + at;
    double* outR = e.net_[1].data() + at;
    PreDelayLine& left = e.preDelay_[0];
    PreDelayLine& right = e.preDelay_[1];
    // frame j's side state after its input step, which the pre-delay takes
    auto input = [&](int32_t j) {
      const __m128d now = map.Step(work, j);
      const __m128d v = _mm_add_pd(_mm_set1_pd(mono[j]), _mm_mul_pd(gIn, now));
      return _mm_sub_pd(now, _mm_mul_pd(gIn, v));
    };
    auto emit = [&](int32_t j, __m128d y) {
      const __m128d out = _mm_add_pd(_mm_mul_pd(wet, _mm_mul_pd(tap, y)),
                                     _mm_mul_pd(dry, _mm_loadh_pd(_mm_load_sd(inL + j), inR + j)));
      _mm_store_sd(outL + j, out);
      _mm_storeh_pd(outR + j, out);
    };
    PreDelayLine::SteadyTaps taps;
    if (e.positionSteady_ && PreDelayLine::StartSteady(left, delay, position[0], &taps)) {
      for (int32_t j = 0; j < run;) {
        const int32_t k = PreDelayLine::SteadyFrames(left, delay, taps, run - j);
        for (int32_t q = 0; q < k; ++q)
          emit(j + q, PreDelayLine::StepSteady(left, right, delay, taps, delay.output, q, input(j + q)));
        PreDelayLine::FinishSteady(left, delay, taps, k);
        j += k;
      }
    } else {
      for (int32_t j = 0; j < run; ++j) emit(j, PreDelayLine::StepBoth(left, right, delay, input(j), position[j]));
    }
    FinishFastChains(r, run, work);
    map.Keep(state);
    s = _mm_loadu_pd(state.s);
    mid = _mm_loadu_pd(state.mid);
    dc.previousIn = _mm_loadu_pd(state.previousIn);
    dc.previousOut = _mm_loadu_pd(state.previousOut);
    for (AllpassPair& pair : pairs) pair.Advance(run);
    done += run;
    return true;
  }

  // Frame i's network output from its pre-delayed value y.
  static void Emit(CReverbB& e, int32_t i, __m128d y) {
    const auto at = static_cast<size_t>(i);
    const __m128d dryIn = _mm_loadh_pd(_mm_load_sd(&e.up_[0][at]), &e.up_[1][at]);
    const __m128d out = _mm_add_pd(_mm_mul_pd(_mm_set1_pd(e.wet_), y), _mm_mul_pd(_mm_set1_pd(e.dry_), dryIn));
    _mm_store_sd(&e.net_[0][at], out);
    _mm_storeh_pd(&e.net_[1][at], out);
  }

  void Keep(CReverbB& e) const {
    for (size_t a = 0; a < 9; ++a) {
      allpasses[0][a]->Finish(pairs[a].left);
      allpasses[1][a]->Finish(pairs[a].right);
    }
    e.sideState_[0] = Low(s), e.sideState_[1] = High(s);
    e.midState_[0] = Low(mid), e.midState_[1] = High(mid);
    dc.Keep(e.dcOut_[0], e.dcOut_[1]);
    PreDelayLine::KeepBoth(e.preDelay_[0], e.preDelay_[1], delay);
  }
};

void CReverbB::RunBlock(const double* inL, const double* inR, int32_t n) {
  const int32_t m = n * converter_.Factor();
  for (std::vector<double>* v : {&mono_, &positions_, &combSums_[0], &combSums_[1]})
    if (v->size() < static_cast<size_t>(m)) v->resize(static_cast<size_t>(m));
  running_ = true;
  positionSteady_ = AdvanceGlide(positions_.data(), m);
  frames_ = m;
  in_[0] = inL, in_[1] = inR;
  upDone_.store(0, std::memory_order_relaxed);
  if (worker_ && m >= kWorkerFrames) {
    combsDone_.store(0, std::memory_order_relaxed);
    worker_->Run();
  } else {
    // the pieces the threaded engine takes, so the same bits
    RunUpStage();
    BothChains chains(*this);
    for (int32_t at = 0; at < m;) {
      const int32_t n = CombFrames(m - at);
      RunCombs(at, n);
      at += n;
      chains.RunTo(*this, at, m);
    }
    chains.Keep(*this);
  }
}

// On the worker, the comb lines ahead of the chains and behind the up
// stage: they take only the block's conditioned input. Each piece's sums
// are published before its lines are stepped, so the chains run on them
// while the lines are written.
void CReverbB::RunCombsAhead() {
  for (int32_t at = 0; at < frames_;) {
    const int32_t n = CombFrames(frames_ - at);
    WaitPast(upDone_, at + n - 1);
    RunCombs(at, n, &combsDone_);
    at += n;
  }
}

// On the caller's thread, the up stage, then the chains as far as the comb
// sums have come.
void CReverbB::RunChainsBehind() {
  RunUpStage();
  BothChains chains(*this);
  while (chains.done < frames_) {
    // the frames that the next run of the chains needs
    const int32_t want = std::min(frames_, (chains.done / BothChains::kGrid + 1) * BothChains::kGrid);
    chains.RunTo(*this, WaitPast(combsDone_, want - 1), frames_);
  }
  chains.Keep(*this);
}

// A short spin covers the other side's next piece while it runs on a core
// of its own; past that it has been held up, and the wait sleeps on the
// futex until the other side publishes more, so as not to take its core.
// The counter of sleepers and the value are both sequentially consistent,
// so either the publisher sees a sleeper or the sleeper sees the value; the
// sleep is bounded all the same.
int32_t CReverbB::WaitPast(std::atomic<int32_t>& done, int32_t beyond) {
  constexpr int32_t kSpins = 64;
  for (int32_t spins = 0; spins < kSpins; ++spins) {
    const int32_t now = done.load(std::memory_order_acquire);
    if (now > beyond) return now;
    SpinPause();
  }
  sleepers_.fetch_add(1);
  int32_t now = done.load();
  while (now <= beyond) {
    const timespec limit{0, 200000};
    syscall(SYS_futex, reinterpret_cast<int32_t*>(&done), FUTEX_WAIT_PRIVATE, now, &limit, nullptr, 0);
    now = done.load();
  }
  sleepers_.fetch_sub(1);
  return now;
}

void CReverbB::Publish(std::atomic<int32_t>& done, int32_t value) {
  done.store(value);
  if (sleepers_.load() != 0)
    syscall(SYS_futex, reinterpret_cast<int32_t*>(&done), FUTEX_WAKE_PRIVATE, INT32_MAX, nullptr, nullptr, 0);
}

int32_t CReverbB::CombFrames(int32_t left) const {
  int32_t k = std::min(left, kChunkFrames);
  for (const CombLine* line : allCombs_) k = std::min(k, line->MostFrames());
  for (const auto& side : denseCombs_)
    for (const CombLine& line : side) k = std::min(k, line.MostFrames());
  return k;
}

void CReverbB::RunCombs(int32_t at, int32_t k, std::atomic<int32_t>* summed) {
  GateCombs(fast::MaxAbs(mono_.data() + at, k));
  CombRun runs[36];
  for (size_t side = 0; side < 2; ++side) {
    for (size_t j = 0; j < 6; ++j) runs[18 * side + j] = combs_[side][j].Start(k);
    for (size_t j = 0; j < 12; ++j) runs[18 * side + 6 + j] = denseCombs_[side][j].Start(k);
  }
  const bool leftFinite = SumCombReads(runs, 18, combSums_[0].data() + at, k);
  const bool finite = SumCombReads(runs + 18, 18, combSums_[1].data() + at, k) && leftFinite;
  if (summed != nullptr) Publish(*summed, at + k);
  StepCombLines(runs, 36, mono_.data() + at, k, finite);
  for (size_t side = 0; side < 2; ++side) {
    for (size_t j = 0; j < 6; ++j) combs_[side][j].Finish(runs[18 * side + j], k);
    for (size_t j = 0; j < 12; ++j) denseCombs_[side][j].Finish(runs[18 * side + 6 + j], k);
  }
}

}  // namespace reverbb
