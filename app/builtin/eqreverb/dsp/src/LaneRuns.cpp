#include "eqreverb_dsp/LaneRuns.h"

#include "DynLanes.h"

namespace laneruns {

const Set& Avx2Set();

namespace {

void DitherStereo(DitherState& state, bool off, double* l, double* r, int n)
{
    for (int i = 0; i < n; ++i) {
        const int32_t noise1 = dither::NextNoise(state);
        const int32_t noise2 = dither::NextNoise(state);
        if (!off) {
            l[i] = dither::Quantise(l[i], noise1, state);
            r[i] = dither::Quantise(r[i], noise2, state);
        }
    }
}

const Set kBaseline = {
    [](const double* lineL, const double* lineR, double* level, double* peak, int n) {
        dynlanes::LevelLogs<lanes::F64x2>(lineL, lineR, level, peak, n);
    },
    [](const double* limitValue, double* gain, int n) { dynlanes::Gains<lanes::F64x2>(limitValue, gain, n); },
    DitherStereo,
};

} // namespace

const Set& Baseline()
{
    return kBaseline;
}

const Set* Avx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has ? &Avx2Set() : nullptr;
}

const Set& Chosen()
{
    static const Set& chosen = Avx2() ? *Avx2() : Baseline();
    return chosen;
}

} // namespace laneruns
