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

// A copy of the kernel `at` input frames off its centre, with its weight.
struct Shift {
    double at;
    double weight;
};

// Going up, the output takes the gain of the one-pole low-pass
// y = b (x + x') + a y' with its cut-off at the lower Nyquist frequency, but
// not its phase: as a filter after the interpolator it delayed every tone
// (0.064 frames at 44.1 to 48 kHz, twice that near 20 kHz). Its gain is
// cos(w / 2) x R(w) with R(w) = 2b / |1 - a e^-jw| smooth and even: the
// cosine is a pair of copies half an output frame either side, R a short
// cosine series of whole output frames, so the kernel becomes a weighted sum
// of shifted copies of itself.
std::vector<Shift> PostFilterShifts(double sourceRate, double destinationRate)
{
    if (sourceRate >= destinationRate)
        return {};
    const double cutoff = std::max(20.0, std::min(sourceRate / 2, destinationRate / 2));
    const double w = 2.0 * kPi * cutoff / destinationRate;
    const double a = std::cos(w) != 0.0 ? (1.0 - std::fabs(std::sin(w))) / std::cos(w) : 0.0;
    const double b = (1.0 - a) / 2.0;
    // The terms of R fall as |a|^k.
    constexpr int kPoints = 512;
    constexpr int kMostTerms = 128;
    std::vector<double> r;
    for (int k = 0; k <= kMostTerms; ++k) {
        double sum = 0.0;
        for (int m = 0; m < kPoints; ++m) {
            const double at = 2.0 * kPi * m / kPoints;
            sum += 2.0 * b / std::sqrt(1.0 + a * a - 2.0 * a * std::cos(at)) * std::cos(at * k);
        }
        r.push_back(sum / kPoints);
        if (k > 0 && std::fabs(r.back()) < 1e-8)
            break;
    }
    const int terms = static_cast<int>(r.size()) - 1;
    auto coefficient = [&](int k) { return std::abs(k) <= terms ? r[static_cast<std::size_t>(std::abs(k))] : 0.0; };
    const double step = sourceRate / destinationRate;  // input frames per output frame
    std::vector<Shift> shifts;
    for (int j = -terms - 1; j <= terms; ++j)
        shifts.push_back({(j + 0.5) * step, 0.5 * (coefficient(j) + coefficient(j + 1))});
    return shifts;
}

// Entries 0 .. last of the kernel, with the post-filter's gain folded in when
// there are shifts. Each shifted copy is the kernel the interpolator would
// use alone, cut at the same distance (a copy of the whole window would cost
// 5 dB of stop band where the sum is cut), read between its entries linearly.
std::vector<double> KernelTable(int last, int taps, double c, bool floatForm, const std::vector<Shift>& shifts)
{
    std::vector<double> plain(static_cast<std::size_t>(last) + 1);
    for (int index = 0; index <= last; ++index)
        plain[static_cast<std::size_t>(index)] = KernelEntry(index, taps, c, floatForm);
    if (shifts.empty())
        return plain;
    auto at = [&](double distance) {
        const double x = std::fabs(distance) * kPhases;
        const auto i = static_cast<std::size_t>(x);
        if (i >= static_cast<std::size_t>(last))
            return 0.0;
        const double f = x - static_cast<double>(i);
        return plain[i] + f * (plain[i + 1] - plain[i]);
    };
    std::vector<double> table(static_cast<std::size_t>(last) + 1);
    for (int index = 0; index <= last; ++index) {
        double sum = 0.0;
        for (const Shift& s : shifts)
            sum += s.weight * at(index / static_cast<double>(kPhases) - s.at);
        table[static_cast<std::size_t>(index)] = sum;
    }
    return table;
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
void FillKernel(std::vector<T>& rows, const ConverterState& state, const std::vector<double>& table, Convert convert)
{
    rows.assign(static_cast<std::size_t>(kPhases) * state.stride, T{});
    for (int phase = 0; phase < kPhases; ++phase) {
        T* row = rows.data() + static_cast<std::size_t>(phase) * state.stride;
        for (int tap = 0; tap < state.taps; ++tap)
            row[tap] = convert(table[static_cast<std::size_t>(KernelIndex(phase, tap, state.half))]);
    }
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
        const int last = std::max(state.half, state.taps - state.half) * kPhases;
        const auto table = KernelTable(last, state.taps, c, state.floatForm,
                                       PostFilterShifts(source.nSamplesPerSec, destination.nSamplesPerSec));
        if (state.floatForm) {
            FillKernel(state.kernelFloat, state, table, [](double v) { return static_cast<float>(v); });
            BuildPolyphase(state, static_cast<int>(source.nSamplesPerSec), static_cast<int>(destination.nSamplesPerSec));
        } else {
            FillKernel(state.kernelInt, state, table, [](double v) { return static_cast<std::int16_t>(v * 16384.0); });
        }
        state.tablesBuilt = true;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace rateconv
