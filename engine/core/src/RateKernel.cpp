#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "RateConverterState.h"

namespace rateconv {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Entry `index` of the windowed-sinc table: 1024 entries per input frame of
// distance, cut-off c, window spanning 2 x taps x 1024 entries and centred on
// entry 0. The integer form keeps its three-term window, the float form a
// four-term Blackman-Harris.
double KernelEntry(int index, int taps, double c, bool floatForm)
{
    if (index == 0)
        return c;
    const double span = 2048.0 * taps;
    const double m = taps * 1024.0 + index;
    const double t = 2.0 * kPi * m / span;
    const double window = floatForm
                              ? 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t)
                              : 0.423 - 0.498 * std::cos(t) + 0.0792 * std::cos(2 * t);
    const double x = index * c * kPi / 1024.0;
    return window * c * std::sin(x) / x;
}

// Row F, tap j (0-based) weighs frame (read frame - half + 1 + j) at the
// distance half - 1 - j + F / 1024.
int KernelIndex(int phase, int tap, int half)
{
    return std::abs((half - 1 - tap) * kPhases + phase);
}

// Each table entry serves two rows (one on each side of the read position),
// so the table is computed once and the rows are filled from it.
template <class T, class Convert>
void FillKernel(std::vector<T>& rows, const ConverterState& state, double c, Convert convert)
{
    const int last = std::max(state.half, state.taps - state.half) * kPhases;
    std::vector<T> table(static_cast<std::size_t>(last) + 1);
    for (int index = 0; index <= last; ++index)
        table[index] = convert(KernelEntry(index, state.taps, c, state.floatForm));
    rows.assign(static_cast<std::size_t>(kPhases) * state.stride, T{});
    for (int phase = 0; phase < kPhases; ++phase) {
        T* row = rows.data() + static_cast<std::size_t>(phase) * state.stride;
        for (int tap = 0; tap < state.taps; ++tap)
            row[tap] = table[KernelIndex(phase, tap, state.half)];
    }
}

void SetPostFilter(ConverterState& state, double sourceRate, double destinationRate)
{
    state.postFilter = sourceRate < destinationRate;
    if (!state.postFilter)
        return;
    const double cutoff = std::max(20.0, std::min(sourceRate / 2, destinationRate / 2));
    const double w = 2.0 * kPi * cutoff / destinationRate;
    const double a = std::cos(w) != 0.0 ? (1.0 - std::fabs(std::sin(w))) / std::cos(w) : 0.0;
    state.fb0 = state.fb1 = (1.0 - a) / 2.0;
    state.fa1 = a;
    state.b0 = state.b1 = static_cast<std::int64_t>(state.fb0 * 65536.0);
    state.a1 = static_cast<std::int64_t>(a * 65536.0);
}

// The base points in points mode 1 (or when no points were given), else the
// stored points, at most 512.
int TapsFor(const ConverterState& state, int destinationRate)
{
    if (state.pointsMode == FFC_POINTS_BASE || state.points == 0)
        return wvGetBaseIPPoints(destinationRate);
    return std::min<int>(state.points, kMaxPoints);
}

}  // namespace

bool BuildTables(ConverterState& state, const WAVEFORMATEX& source, const WAVEFORMATEX& destination)
{
    try {
        state.floatForm = source.wFormatTag == WAVE_FORMAT_IEEE_FLOAT;
        state.taps = TapsFor(state, static_cast<int>(destination.nSamplesPerSec));
        state.half = state.taps / 2;
        // Whole vectors of the widest forms: 32 16-bit or 16 float coefficients.
        const int vector = state.floatForm ? 16 : 32;
        state.stride = (state.taps + vector - 1) / vector * vector;

        const double c = std::min(1.0, static_cast<double>(destination.nSamplesPerSec) / source.nSamplesPerSec);
        const std::size_t mirrored = 2 * kRingFrames;
        for (int ch = 0; ch < 2; ++ch) {
            if (state.floatForm) {
                state.ringFloat[ch].assign(mirrored, 0.0f);
            } else {
                state.ring16[ch].assign(mirrored, 0);
                state.ring24[ch].assign(kRingFrames, 0);
            }
        }
        if (state.floatForm)
            FillKernel(state.kernelFloat, state, c, [](double v) { return static_cast<float>(v); });
        else
            FillKernel(state.kernelInt, state, c, [](double v) { return static_cast<std::int16_t>(v * 16384.0); });

        SetPostFilter(state, source.nSamplesPerSec, destination.nSamplesPerSec);
        state.tablesBuilt = true;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace rateconv
