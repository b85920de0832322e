// The second engine's two allpass chains over a run of frames in a block
// form. Between its non-finite checks a side's chain is linear: with the
// mono input, the comb sums and the allpass reads known for a run, its
// state (side state, mid low-pass, DC blocker) goes from frame to frame
// through a small fixed map plus terms of those inputs. The terms and the
// values the lines keep are worked out several frames at a time; only the
// map runs frame by frame, both sides in one register, beside the pre-delay.
#pragma once

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "reverbb/NetworkParts.h"

namespace reverbb {

constexpr int32_t kChainStages = 9;  // seven allpasses before the mid low-pass, two after
// The most frames of one run: few enough that the map cannot take states
// from the safe range to overflow within it (see fast_chains.cpp).
constexpr int32_t kMostChainFrames = 128;

struct ChainRun {
  const double* mono;                 // the conditioned input, a value a frame
  const double* sums[2];              // each side's comb sums
  AllpassRun lines[2][kChainStages];  // each allpass at the run's first frame
  double gIn, a2;
  double r[2];  // the DC blockers' radii
};

struct ChainState {
  double s[2], mid[2], previousIn[2], previousOut[2];
};

// One side as the passes see it: its gains, which stay for a block, and the
// run's sums and rows.
struct ChainSide {
  const double* sums;
  double* rows[kChainStages];  // each line's slots for the run's frames, in a row
  double g[kChainStages];
  double b2;       // the mid low-pass's input gain
  double through;  // the gain of the two allpasses after it
  double* e;
  double* f;
  const double* s;
  const double* t;
};

// What a run works on: the map's terms and gains, each frame's states, and
// a row of the run's slots for every line that wraps within it.
struct ChainWork {
  double e[2][kMostChainFrames];  // the last allpass's output from the known inputs
  double f[2][kMostChainFrames];  // the mid low-pass's input from them
  double s[2][kMostChainFrames];  // the side state at each frame's start
  double t[2][kMostChainFrames];  // the mid low-pass after each frame
  double copies[2 * kChainStages][kMostChainFrames];
  struct Wrap {
    int32_t side, stage;
    bool spare;  // the line's first slots copied into its spare ones, not its run into a row
  } wraps[2 * kChainStages];
  int32_t wrapping;  // lines that wrap within the run, each with a row of copies or spare slots
  ChainSide sides[2];
  double a2[2], gamma[2], beta[2], alpha[2], alphaR[2];
};

// Checks the run and works out its terms. False, with nothing written but
// the lines' spare slots, when the run is too long, a line shorter than
// it, or a coefficient, a value read or a state outside the range where no
// step of the chain can meet a non-finite value: the one-frame steps,
// which replace such values by 0, must take the run.
bool StartFastChains(const ChainRun& run, const ChainState& state, int32_t n, ChainWork& work);

// StartFastChains in two steps, so that runs of one block, whose gains stay,
// check and work out the gains once: Prepare takes the run's gains into work
// (false where one is outside its stable range); StartPrepared then takes
// runs with those same gains.
bool PrepareFastChains(const ChainRun& run, ChainWork& work);
bool StartPreparedFastChains(const ChainRun& run, const ChainState& state, int32_t n, ChainWork& work);

// After the map has filled work.s and work.t for the run's n frames: the
// lines take their new values.
void FinishFastChains(const ChainRun& run, int32_t n, ChainWork& work);

#if defined(__SSE2__)
// The map, both sides in one register, lane 0 left.
struct ChainMap {
  __m128d s, t, previousIn;
  __m128d a2, gamma, beta, alpha, alphaR;

  ChainMap(const ChainState& st, const ChainWork& w)
      : s(_mm_loadu_pd(st.s)),
        t(_mm_loadu_pd(st.mid)),
        previousIn(_mm_loadu_pd(st.previousIn)),
        a2(_mm_loadu_pd(w.a2)),
        gamma(_mm_loadu_pd(w.gamma)),
        beta(_mm_loadu_pd(w.beta)),
        alpha(_mm_loadu_pd(w.alpha)),
        alphaR(_mm_loadu_pd(w.alphaR)) {}
  // Frame j: keeps its side state and mid low-pass in w, returns the side state.
  __m128d Step(ChainWork& w, int32_t j) {
    const __m128d e = _mm_loadh_pd(_mm_load_sd(&w.e[0][j]), &w.e[1][j]);
    const __m128d f = _mm_loadh_pd(_mm_load_sd(&w.f[0][j]), &w.f[1][j]);
    const __m128d now = s;
    _mm_store_sd(&w.s[0][j], s);
    _mm_storeh_pd(&w.s[1][j], s);
    const __m128d x = _mm_add_pd(_mm_mul_pd(beta, t), e);  // the last allpass's output, less its share of s
    t = _mm_add_pd(_mm_add_pd(_mm_mul_pd(gamma, s), f), _mm_mul_pd(a2, t));
    s = _mm_add_pd(_mm_sub_pd(x, previousIn), _mm_mul_pd(alphaR, s));
    previousIn = _mm_add_pd(x, _mm_mul_pd(alpha, now));
    _mm_store_sd(&w.t[0][j], t);
    _mm_storeh_pd(&w.t[1][j], t);
    return now;
  }
  void Keep(ChainState& st) const {
    _mm_storeu_pd(st.s, s);
    _mm_storeu_pd(st.mid, t);
    _mm_storeu_pd(st.previousIn, previousIn);
    _mm_storeu_pd(st.previousOut, s);
  }
};
#endif

}  // namespace reverbb
