#include "effectpanels/SplineFilter.h"

#include "effectpanels/SplineTables.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::int64_t kBlock = 2048;

// Tap loops run outside the output loops so that each output still sums its
// taps in order while the compiler vectorises across outputs.

// out[i] = sum over t of taps[t] in[i + t], i in [0, count).
void Correlate(float* out, std::int64_t count, const float* in, const float* taps, int tapCount)
{
    float acc[kBlock];
    for (std::int64_t at = 0; at < count; at += kBlock) {
        const std::int64_t e = std::min(kBlock, count - at);
        std::fill(acc, acc + e, 0.0f);
        for (int t = 0; t < tapCount; ++t) {
            const float w = taps[t];
            const float* src = in + at + t;
            for (std::int64_t i = 0; i < e; ++i)
                acc[i] += w * src[i];
        }
        std::copy(acc, acc + e, out + at);
    }
}

// out[i] = sum over t of taps[t] in[2 i + t], i in [0, count); the input is
// split into its even and odd samples first, and sixteen outputs at a time
// stay in registers while the taps go by.
void DecimateCorrelate(float* out, std::int64_t count, const float* in, const float* taps, int tapCount)
{
    constexpr int kLane = 16;
    const int half = tapCount / 2 + 1;
    std::vector<float> even(static_cast<std::size_t>(kBlock + half + kLane)), odd(even.size());
    for (std::int64_t at = 0; at < count; at += kBlock) {
        const std::int64_t e = std::min(kBlock, count - at);
        const float* src = in + 2 * at;
        const std::int64_t pairs = e + half - 1;
        for (std::int64_t m = 0; m < pairs; ++m) {
            even[static_cast<std::size_t>(m)] = src[2 * m];
            odd[static_cast<std::size_t>(m)] = src[2 * m + 1];
        }
        for (std::int64_t i = 0; i < e; i += kLane) {
            float acc[kLane] = {};
            for (int t = 0; t < tapCount; ++t) {
                const float w = taps[t];
                const float* phase = (t % 2 == 0 ? even.data() : odd.data()) + t / 2 + i;
                for (int k = 0; k < kLane; ++k)
                    acc[k] += w * phase[k];
            }
            const std::int64_t n = std::min<std::int64_t>(kLane, e - i);
            std::copy(acc, acc + n, out + at + i);
        }
    }
}

// out[i] = sum over k of s(i - 2k) a[k] + sum over k of t(i - 2k) d[k] for i
// in [lo, hi] (transform indices; a, d and out point at index 0). Even and
// odd outputs take different taps: each is a short sum over m = i / 2.
void Interpolate(float* out, std::int64_t lo, std::int64_t hi, const float* a, const float* d)
{
    const auto& s = spline::kSynthesisLow;
    const auto& t = spline::kSynthesisHigh;
    auto evenAt = [&](std::int64_t m) {
        return (s[4] * a[m - 2] + s[2] * a[m - 1] + s[0] * a[m]) +
               (t[10] * d[m - 5] + t[8] * d[m - 4] + t[6] * d[m - 3] + t[4] * d[m - 2] + t[2] * d[m - 1] +
                t[0] * d[m]);
    };
    auto oddAt = [&](std::int64_t m) {
        return (s[3] * a[m - 1] + s[1] * a[m]) +
               (t[9] * d[m - 4] + t[7] * d[m - 3] + t[5] * d[m - 2] + t[3] * d[m - 1] + t[1] * d[m]);
    };
    std::int64_t i = lo;
    if (i <= hi && (i & 1) != 0) {
        out[i] = oddAt(i >> 1);
        ++i;
    }
    float ev[kBlock], od[kBlock];
    while (i + 1 <= hi) {
        const std::int64_t m0 = i >> 1;
        const std::int64_t pairs = std::min<std::int64_t>(kBlock, (hi - i + 1) / 2);
        for (std::int64_t k = 0; k < pairs; ++k)
            ev[k] = evenAt(m0 + k);
        for (std::int64_t k = 0; k < pairs; ++k)
            od[k] = oddAt(m0 + k);
        for (std::int64_t k = 0; k < pairs; ++k) {
            out[i + 2 * k] = ev[k];
            out[i + 2 * k + 1] = od[k];
        }
        i += 2 * pairs;
    }
    if (i <= hi)
        out[i] = evenAt(i >> 1);
}

// Runs fn over [lo, hi] in ten parts, the progress one further after each.
template <class Fn>
bool InTenths(std::int64_t lo, std::int64_t hi, int percent, SplineProgress* progress, Fn fn)
{
    const std::int64_t span = hi - lo + 1;
    for (int part = 0; part < 10; ++part) {
        const std::int64_t a = lo + span * part / 10;
        const std::int64_t b = lo + span * (part + 1) / 10;
        if (b > a)
            fn(a, b - 1);
        if (progress && !progress->Advance(percent + part + 1))
            return false;
    }
    return true;
}

} // namespace

void CSplineFilter::Configure(std::int64_t length)
{
    length_ = length;
    coarse_ = (length + 10 * kScale - 9) / kScale + 1;
}

std::size_t CSplineFilter::ChannelFloats() const
{
    return static_cast<std::size_t>(16 * coarse_ + 672);
}

std::size_t CSplineFilter::LevelFloats(int level) const
{
    if (level == 0)
        return static_cast<std::size_t>(16 * coarse_ + 935);
    const std::int64_t c = std::int64_t{1} << (kLevels - level);
    return static_cast<std::size_t>(coarse_ * c + 43 * c + 247);
}

std::size_t CSplineFilter::AllLevelFloats() const
{
    std::size_t total = LevelFloats(0);
    for (int j = 1; j <= kLevels; ++j)
        total += 2 * LevelFloats(j);
    return total;
}

void CSplineFilter::TameBand(float* d, std::int64_t count, float ratio, float gain)
{
    float window[kWindow];
    int held = 0, head = 0;
    float sum = 0.0f;
    for (std::int64_t i = 0; i < count; ++i) {
        const float a = std::fabs(d[i]);
        if (held == kWindow) {
            sum -= window[head];
        } else {
            ++held;
        }
        window[head] = a;
        head = (head + 1) % kWindow;
        sum += a;
        const float level = sum / static_cast<float>(held) * ratio;
        if (a > level)
            d[i] = std::copysign((a - level) * gain + level, d[i]);
    }
}

bool CSplineFilter::Run(float* input, const SplineLevels& levels, float thresholdDb, float depthDb,
                        SplineProgress* progress) const
{
    const std::int64_t K = coarse_;
    auto at = [](float* buffer) { return buffer + kOrigin; };
    auto stage = [progress](int id) { return !progress || progress->Stage(id); };
    auto set = [progress](int percent) { return !progress || progress->Advance(percent); };

    float* x = at(input);
    float* c0 = at(levels.approx[0]);
    if (!set(0) || !stage(kTextPrefilter))
        return false;
    {
        // c0[i] = sum over k = -5..5 of p(k) x[i + 2 - k]; p is symmetric.
        const auto& p = spline::PrefilterTaps();
        if (!InTenths(-270, 16 * K + 375, 0, progress,
                      [&](std::int64_t a, std::int64_t b) { Correlate(c0 + a, b - a + 1, x + a - 3, p.data(), 11); }))
            return false;
    }
    if (!set(10))
        return false;

    for (int j = 1; j <= kLevels; ++j) {
        if (!stage(kTextDecompose + j - 1))
            return false;
        const std::int64_t c = std::int64_t{1} << (kLevels - j);
        const float* prev = at(levels.approx[j - 1]);
        float* cj = at(levels.approx[j]);
        float* dj = at(levels.detail[j]);
        const int percent = 10 + 10 * (j - 1);
        const bool done = InTenths(18 - 18 * c, K * c + 25 * c - 25, percent, progress,
                                   [&](std::int64_t a, std::int64_t b) {
                                       DecimateCorrelate(cj + a, b - a + 1, prev + 2 * a - 18,
                                                         spline::LowPassTaps().data(), 41);
                                       DecimateCorrelate(dj + a, b - a + 1, prev + 2 * a - 15,
                                                         spline::HighPassTaps().data(), 41);
                                   });
        if (!done || !set(percent + 10))
            return false;
    }

    const float ratio = std::pow(10.0f, thresholdDb / 20.0f);
    const float gain = std::pow(10.0f, -depthDb / 20.0f);
    for (int j = 1; j <= kLevels; ++j) {
        if (!stage(kTextFilter + j - 1))
            return false;
        const std::int64_t c = std::int64_t{1} << (kLevels - j);
        const std::int64_t lo = 18 - 18 * c;
        TameBand(at(levels.detail[j]) + lo, K * c + 25 * c - 25 - lo + 1, ratio, gain);
    }

    for (int j = kLevels; j >= 1; --j) {
        if (!stage(kTextReassemble + kLevels - j))
            return false;
        const std::int64_t c = std::int64_t{1} << (kLevels - j + 1);
        const float* cj = at(levels.approx[j]);
        const float* dj = at(levels.detail[j]);
        float* target = at(levels.approx[j - 1]);
        const int percent = 50 + 10 * (kLevels - j);
        const bool done = InTenths(10 * c - 10, K * c, percent, progress,
                                   [&](std::int64_t a, std::int64_t b) { Interpolate(target, a, b, cj, dj); });
        if (!done || !set(percent + 10))
            return false;
    }

    if (!stage(kTextAssemble))
        return false;
    {
        // y[i] = 1/6 c0[i - 3] + 2/3 c0[i - 2] + 1/6 c0[i - 1].
        const float b[3] = {spline::kReconstruction[2], spline::kReconstruction[1], spline::kReconstruction[0]};
        if (!InTenths(153, 16 * K + 1, 90, progress,
                      [&](std::int64_t a, std::int64_t e) { Correlate(x + a, e - a + 1, c0 + a - 3, b, 3); }))
            return false;
    }
    return set(100) && stage(kTextCompleted);
}
