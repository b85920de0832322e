#include "Cascade.h"

#include "ByteSums.h"
#include "LaneSums.h"
#include "ProcessorFeatures.h"
#include "RateFamilies.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numeric>
#include <utility>

namespace vxdsd {
namespace {

// The designs aim 10 dB below the 100 dB that everything folding into the
// band must stay under, for the window formula's slack and float rounding.
constexpr double kAttenuation = 110;
// Above 96 kHz the first stage's transition is wide, so 20 dB more costs
// little there; it keeps the images and the modulator's idle tones that the
// stage folds into the band as low as a plain decode keeps them.
constexpr double kHighRateFirstAttenuation = 130;
// The band kept flat, as a share of the PCM rate: 20 kHz at 44.1 kHz.
constexpr double kBandShare = 20000.0 / 44100;

int DsdFamily(int dsdRate)
{
    if (IsMultipleOf(dsdRate, 2822400, 4))
        return 44100;
    return IsMultipleOf(dsdRate, 3072000, 4) ? 48000 : 0;
}

// Odd Kaiser length for a transition of `width` Hz at `rate`.
int KaiserLength(double width, double rate, double attenuation)
{
    return (static_cast<int>(std::ceil((attenuation - 7.95) / (14.36 * width / rate))) + 1) | 1;
}

// Symmetric Kaiser-windowed sinc of odd length n, cut off at fc.
std::vector<double> KaiserSinc(int n, double fc, double rate, double attenuation)
{
    const double beta = 0.1102 * (attenuation - 8.7);
    const double i0 = std::cyl_bessel_i(0.0, beta);
    const int c = n / 2;
    std::vector<double> h(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = i - c;
        const double r = t / c;
        const double window = std::cyl_bessel_i(0.0, beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / i0;
        const double sinc = i == c ? 2 * fc / rate : std::sin(2 * M_PI * fc * t / rate) / (M_PI * t);
        h[static_cast<std::size_t>(i)] = window * sinc;
    }
    return h;
}

// Four times the family's base, doubled until the second stage interpolates
// at most two and a half times and the middle rate holds four times the band:
// interpolating, the second stage sums a fraction of the taps it would at the
// PCM rate itself, for a longer first stage that costs less. At most an
// eighth of the DSD rate, so that every window starts on a byte.
int MiddleRate(int dsdRate, int pcmRate, double band)
{
    int mid = 4 * DsdFamily(dsdRate);
    while ((5 * static_cast<std::int64_t>(mid) < 2 * static_cast<std::int64_t>(pcmRate) || mid < 4 * band) &&
           mid < dsdRate / 8)
        mid *= 2;
    return mid;
}

// Above 96 kHz the band stops where it does at twice the family's base from
// DSD64, times the DSD rate's multiple of 64: higher up the modulator's
// noise rises far over anything recorded.
double BandEdge(int dsdRate, int pcmRate)
{
    const double span = pcmRate > 96000 ? std::min(pcmRate, dsdRate / 32) : pcmRate;
    return span * kBandShare;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b)
{
    return -FloorDiv(-a, b);
}

// Places the first stage's n taps in a window of whole bytes, at an offset
// that makes its delay a whole number of grid steps of the second stage, so
// that the frames fall on the input's own time grid. Intermediate sample n
// is then the input at n x m1 minus the returned delay (in DSD samples).
std::int64_t PlaceFirstStage(CascadePlan& plan, const std::vector<double>& h)
{
    const int n = static_cast<int>(h.size());
    const int step = plan.m1 / std::gcd(plan.m1, plan.l2);
    for (int window = (n + 7) / 8 * 8;; window += 8)
        for (int offset = 0; offset + n <= window; ++offset) {
            const std::int64_t delay = window - plan.m1 - offset - (n - 1) / 2;
            if (delay % step != 0)
                continue;
            const double sum = std::accumulate(h.begin(), h.end(), 0.0);
            plan.firstTaps = window;
            plan.first.assign(static_cast<std::size_t>(window), 0.0);
            for (int i = 0; i < n; ++i)
                plan.first[static_cast<std::size_t>(offset + i)] = 2.0 * h[static_cast<std::size_t>(i)] / sum;
            return delay;
        }
}

void BuildPhaseTables(CascadePlan& plan, const std::vector<double>& h)
{
    const int n = static_cast<int>(h.size());
    plan.phaseTaps = ((n + plan.l2 - 1) / plan.l2 + 7) / 8 * 8;
    const double gain = plan.l2 / std::accumulate(h.begin(), h.end(), 0.0);
    plan.tables.assign(static_cast<std::size_t>(plan.l2), AlignedFloats(static_cast<std::size_t>(plan.phaseTaps)));
    for (int p = 0; p < plan.l2; ++p) {
        AlignedFloats& table = plan.tables[static_cast<std::size_t>(p)];
        for (int i = 0; i < plan.phaseTaps; ++i) {
            const int at = p + (plan.phaseTaps - 1 - i) * plan.l2;
            table[static_cast<std::size_t>(i)] = at < n ? static_cast<float>(gain * h[static_cast<std::size_t>(at)]) : 0;
        }
        plan.tablePointers.push_back(table.data());
    }
}

std::shared_ptr<const CascadePlan> Design(int dsdRate, int pcmRate)
{
    auto plan = std::make_shared<CascadePlan>();
    plan->dsdRate = dsdRate;
    plan->pcmRate = pcmRate;
    const double pass = BandEdge(dsdRate, pcmRate);
    const int mid = MiddleRate(dsdRate, pcmRate, pass);
    plan->m1 = dsdRate / mid;
    const int g = std::gcd(pcmRate, mid);
    plan->l2 = pcmRate / g;
    plan->m2 = mid / g;

    // Stage one keeps the band and rejects what folds into it at the middle rate.
    const double a1 = pcmRate > 96000 ? kHighRateFirstAttenuation : kAttenuation;
    const std::int64_t firstDelay =
        PlaceFirstStage(*plan, KaiserSinc(KaiserLength(mid - 2 * pass, dsdRate, a1), mid / 2.0, dsdRate, a1));
    // Stage two rejects what folds into the band at the PCM rate, the images
    // of its interpolation and, above 96 kHz, the modulator's noise from a
    // transition as wide as at the rate's own band on: left in, it would
    // swamp the band's own noise floor and clip.
    const double up = static_cast<double>(mid) * plan->l2;
    const double stop = std::min({pcmRate - pass, pass + pcmRate * (1 - 2 * kBandShare), mid / 2.0});
    const std::vector<double> h2 =
        KaiserSinc(KaiserLength(stop - pass, up, kAttenuation), (pass + stop) / 2, up, kAttenuation);
    BuildPhaseTables(*plan, h2);

    // Both delays in grid steps (l2 x the middle rate).
    const std::int64_t delay = static_cast<std::int64_t>(h2.size() - 1) / 2 + firstDelay * plan->l2 / plan->m1;
    plan->delayFrames = static_cast<int>(FloorDiv(delay, plan->m2));
    plan->gridOffset = delay - static_cast<std::int64_t>(plan->delayFrames) * plan->m2;
    plan->historyBytes = ((plan->phaseTaps - 1) * plan->m1 + plan->firstTaps) / 8;
    return plan;
}

} // namespace

bool UsesCascade(int dsdRate, int pcmRate)
{
    return DsdFamily(dsdRate) != 0 && (IsMultipleOf(pcmRate, 44100, 4) || IsMultipleOf(pcmRate, 48000, 4));
}

std::shared_ptr<const CascadePlan> MakeCascade(int dsdRate, int pcmRate)
{
    // The long cross-family designs take a while; every converter of a pair shares one.
    static std::mutex lock;
    static std::map<std::pair<int, int>, std::shared_ptr<const CascadePlan>> designs;
    const std::lock_guard guard(lock);
    auto& plan = designs[{dsdRate, pcmRate}];
    if (!plan)
        plan = Design(dsdRate, pcmRate);
    return plan;
}

std::vector<float> BuildCascadeByteTable(const CascadePlan& plan, bool lsbFirst)
{
    const int groups = plan.firstTaps / 8;
    std::vector<float> table(static_cast<std::size_t>(groups) * 256);
    for (int k = 0; k < groups; ++k)
        for (int b = 0; b < 256; ++b) {
            double sum = 0;
            for (int j = 0; j < 8; ++j) {
                const int bit = lsbFirst ? (b >> j) & 1 : (b >> (7 - j)) & 1;
                const double tap = plan.first[static_cast<std::size_t>(8 * k + j)];
                sum += bit ? tap : -tap;
            }
            table[static_cast<std::size_t>(k * 256 + b)] = static_cast<float>(sum);
        }
    return table;
}

bool MultipliesFirstStage()
{
    const ProcessorFeatures f = DetectProcessorFeatures();
    return f.avx2 && f.fma;
}

FirstStage MakeFirstStage(const CascadePlan& plan, bool lsbFirst, bool multiply)
{
    FirstStage s;
    s.lsbFirst = lsbFirst;
    s.multiply = multiply;
    if (multiply)
        s.taps.assign(plan.first.begin(), plan.first.end());
    else
        s.byteTable = BuildCascadeByteTable(plan, lsbFirst);
    return s;
}

namespace {

// Intermediate samples a block of `samples` can need, rounded up to whole
// vectors so that the multiplying form's tile after them starts on a 32-byte boundary.
int IntermediateScratch(const CascadePlan& plan, int samples)
{
    return (plan.phaseTaps - 1 + samples / plan.m1 + 2 + 7) / 8 * 8;
}

} // namespace

int CascadeScratch(const CascadePlan& plan, int samples)
{
    // The first stage's tile, then the second stage's lanes, share the space after the intermediate samples.
    return IntermediateScratch(plan, samples) +
           std::max(TapSumsTile(plan.m1 / 8, plan.firstTaps / 8), PeriodSumsWork(plan.m2, plan.phaseTaps));
}

int CascadeMaxFrames(const CascadePlan& plan, int samples)
{
    return static_cast<int>(static_cast<std::int64_t>(samples) * plan.pcmRate / plan.dsdRate) + 2;
}

int FilterCascadeBlock(const CascadePlan& plan, const KernelTable& kernels, const FirstStage& firstStage,
                       const unsigned char* bytes, std::int64_t blockStart, int samples, float* scratch,
                       PhaseEntry* entries, float* out)
{
    const std::int64_t first = blockStart / plan.m1;
    const std::int64_t last = (blockStart + samples) / plan.m1 - 1;
    const std::int64_t from = first - (plan.phaseTaps - 1);
    const std::int64_t bufferStart = blockStart - 8 * static_cast<std::int64_t>(plan.historyBytes);
    if (last >= from) {
        const unsigned char* windows = bytes + ((from + 1) * plan.m1 - plan.firstTaps - bufferStart) / 8;
        const int count = static_cast<int>(last - from + 1);
        if (firstStage.multiply)
            TapSumsFma(scratch, firstStage.taps.data(), windows, plan.m1 / 8, plan.firstTaps / 8, count,
                       firstStage.lsbFirst, scratch + IntermediateScratch(plan, samples));
        else
            ByteSums()(scratch, firstStage.byteTable.data(), windows, plan.m1 / 8, plan.firstTaps / 8, count);
    }
    // The frames' grid positions step by m2; phase and input follow without a division each.
    const std::int64_t frame = std::max<std::int64_t>(0, CeilDiv(first * plan.l2 - plan.gridOffset, plan.m2));
    const std::int64_t grid = frame * plan.m2 + plan.gridOffset;
    const int inputStep = plan.m2 / plan.l2, phaseStep = plan.m2 % plan.l2;
    const int inputs = static_cast<int>(last - first);
    int input = static_cast<int>(grid / plan.l2 - first);
    int phase = static_cast<int>(grid % plan.l2);
    if (firstStage.multiply && plan.m2 == 1 && plan.l2 <= 2) {
        // Every grid position is a frame: those whose input the block has.
        const int count = input <= inputs ? (inputs + 1 - input) * plan.l2 - phase : 0;
        return LaneSumsFma(out, scratch, plan.tablePointers.data(), plan.l2, plan.phaseTaps, input, phase, count);
    }
    if (firstStage.multiply && plan.l2 > 2) {
        const int count =
            input <= inputs ? static_cast<int>(CeilDiv((inputs + 1 - input) * plan.l2 - phase, plan.m2)) : 0;
        return PeriodSumsFma(out, scratch, inputs + plan.phaseTaps, plan.tablePointers.data(), plan.l2, plan.m2,
                             plan.phaseTaps, input, phase, count, scratch + IntermediateScratch(plan, samples));
    }
    int count = 0;
    while (input <= inputs) {
        entries[count++] = {phase, input};
        input += inputStep;
        phase += phaseStep;
        if (phase >= plan.l2) {
            phase -= plan.l2;
            ++input;
        }
    }
    return kernels.phase(out, scratch, plan.tablePointers.data(), plan.l2, plan.phaseTaps * plan.l2, entries, count);
}

} // namespace vxdsd
