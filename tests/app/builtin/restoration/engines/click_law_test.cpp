// The de-clicker's stages against plain evaluations of their rules on fixed
// inputs: the prediction-error measure, the burst detection with its floor,
// merging, widening and limits, the least-squares AR repair (solved here by
// dense normal equations) and the tonal peak search.
#include "restoration/declick/ClickDetection.h"
#include "restoration_dsp/RestoreMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using namespace declick;

namespace {

// ---- detection, as described ----

double LowerQuartile(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t i = v.size() / 4 - 1;
    return (v[i] + v[i + 1]) / 2;
}

std::vector<ClickEvent> DetectByRule(const std::vector<double>& e, int block, const DetectionLimits& k)
{
    const int L = static_cast<int>(e.size());
    const int half = block / 2;
    double T = k.threshold * LowerQuartile({e.begin(), e.begin() + half}) / 4;
    double T2 = k.threshold * LowerQuartile({e.begin() + half, e.begin() + block}) / 4;
    double start = T, cont = T;
    if (k.popStage) {
        T /= 10;
        T2 /= 10;
        start = 1.2 * T;
        cont = T / 1.2;
    }
    // Digital silence has no floor: a fixed one lets a click in it be found.
    if (T < 1e-9 && T2 < 1e-9)
        start = cont = 1e-9;
    std::vector<ClickEvent> ev;
    for (int i = 0; i < block;) {
        int s = i;
        while (s < block && !(e[static_cast<size_t>(s)] > start))
            ++s;
        if (s >= block)
            break;
        int end = s;
        while (end + 1 < L && end + 1 < s + k.maxLength && e[static_cast<size_t>(end + 1)] > cont)
            ++end;
        ev.push_back({s, end, 0, 0, 0, 0.0});
        i = end + 2;
    }
    std::vector<ClickEvent> merged;
    for (const ClickEvent& r : ev) {
        if (merged.empty()) {
            merged.push_back(r);
            continue;
        }
        ClickEvent& q = merged.back();
        const int gap = r.start - q.end - 1, span = r.end - q.start;
        const int sixteenth = static_cast<int>(std::floor((span - gap) / 16.0));
        if (span >= k.maxLength || (gap > k.minGap && (!k.popStage || gap >= sixteenth)))
            merged.push_back(r);
        else
            q.end = r.end;
    }
    for (ClickEvent& q : merged) {
        const int w = std::min(k.widenCap, static_cast<int>((q.end - q.start + 1) * 0.1 + 0.5) + 1);
        q.start = std::max(0, q.start - w);
        q.end += w;
        q.length = q.end - q.start + 1;
        if (q.length > k.maxLength) {
            const int g = (q.length - k.maxLength) / 2 + 1;
            q.start += g;
            q.end -= g;
        }
        q.end = std::min(q.end, L - 1); // the measure's end bounds the repair
        q.length = q.end - q.start + 1;
        q.kind = q.length < k.minLength ? -1 : q.start >= block ? 0 : 1;
    }
    return merged;
}

// A noise-like measure with bursts of several lengths and gaps, some in
// digital silence, one past the block.
std::vector<double> FixedMeasure(int L, std::uint32_t seed, bool silent)
{
    std::mt19937 gen(seed);
    std::exponential_distribution<double> noise(1.0);
    std::vector<double> e(static_cast<size_t>(L));
    for (double& v : e)
        v = silent ? 0.0 : noise(gen);
    const std::pair<int, int> bursts[] = {{40, 41}, {45, 45}, {100, 160}, {166, 170}, {300, 303},
                                          {500, 980}, {1010, 1012}, {1030, 1031}, {L - 30, L - 1}};
    for (auto [s, t] : bursts)
        for (int i = s; i <= t && i < L; ++i)
            e[static_cast<size_t>(i)] = 400.0 + 100.0 * ((i * 7) % 5);
    return e;
}

TEST(ClickLaw, DetectionIsTheRuleForEveryStage)
{
    const int B = 1024, h = 441, L = B + h;
    struct Stage {
        const char* name;
        DetectionLimits limits;
    };
    const Stage stages[] = {
        {"pop", {31.6227766, 4, 50, 441, 88, true}},
        {"click", {319.2266, 3, 1, 132, 2, false}},
        {"crackle", {319.2266, 3, 1, 20, 1, false}},
        {"click, low threshold", {8.0, 3, 1, 132, 2, false}},
    };
    Percentile quartile;
    std::vector<ClickEvent> events(static_cast<size_t>(L / 2 + 1));
    for (const bool silent : {false, true})
        for (std::uint32_t seed : {1u, 2u, 3u})
            for (const Stage& s : stages) {
                const std::vector<double> e = FixedMeasure(L, seed, silent);
                const DetectionResult r = DetectEvents(e.data(), L, B, s.limits, quartile, events.data());
                const std::vector<ClickEvent> rule = DetectByRule(e, B, s.limits);
                ASSERT_EQ(r.count, static_cast<int>(rule.size())) << s.name << (silent ? " in silence" : "");
                int candidates = 0, largest = 0;
                for (size_t i = 0; i < rule.size(); ++i) {
                    EXPECT_EQ(events[i].start, rule[i].start) << s.name << " event " << i;
                    EXPECT_EQ(events[i].end, rule[i].end) << s.name << " event " << i;
                    EXPECT_EQ(events[i].length, rule[i].length) << s.name << " event " << i;
                    EXPECT_EQ(events[i].kind, rule[i].kind) << s.name << " event " << i;
                    if (rule[i].kind == 1) {
                        ++candidates;
                        largest = std::max(largest, rule[i].length);
                    }
                }
                EXPECT_EQ(r.candidates, candidates) << s.name;
                EXPECT_EQ(r.largestCandidate, largest) << s.name;
                EXPECT_GT(r.count, 0) << s.name << " found the bursts";
            }
    // Silence with nothing in it still finds nothing.
    const std::vector<double> zeros(static_cast<size_t>(L), 0.0);
    EXPECT_EQ(DetectEvents(zeros.data(), L, B, stages[1].limits, quartile, events.data()).count, 0);
}

// ---- the measure ----

TEST(ClickLaw, MeasureIsBothPredictionErrorsOfBothKinds)
{
    std::mt19937 gen(4);
    std::normal_distribution<double> normal(0.0, 1.0);
    const int order = 8, count = 300;
    std::vector<double> x(static_cast<size_t>(count + 2 * order));
    for (double& v : x)
        v = normal(gen);
    double a[order];
    for (int k = 0; k < order; ++k)
        a[k] = 0.3 / (k + 1) * (k % 2 ? -1 : 1);
    std::vector<double> e(count);
    for (int kind : {0, 1}) {
        ComputeResidual(x.data() + order, count, a, order, kind, e.data());
        for (int t = 0; t < count; ++t) {
            const double* p = x.data() + order + t;
            double f = p[0], b = p[0];
            for (int k = 0; k < order; ++k) {
                f -= a[k] * p[-1 - k];
                b -= a[k] * p[1 + k];
            }
            const double sizes = std::fabs(f) + std::fabs(b);
            const double rule = kind == 0 ? f * f + b * b : sizes * sizes;
            ASSERT_NEAR(e[static_cast<size_t>(t)], rule, 1e-12 * std::max(1.0, rule)) << kind << " " << t;
        }
    }
}

// ---- the repair ----

// The samples of the gap that minimise the sum of squared prediction errors
// over every position whose prediction reads the gap, by Gaussian elimination.
std::vector<double> LeastSquaresFill(const std::vector<double>& x, int start, int n, const std::vector<double>& a)
{
    const size_t p = a.size(), m = static_cast<size_t>(n), first = static_cast<size_t>(start);
    // The error at t, c + sum over i of row[i] u[i], for the unknowns u; the
    // normal equations gathered in A (the right-hand side in column m).
    std::vector<std::vector<double>> A(m, std::vector<double>(m + 1, 0.0));
    for (size_t t = first; t < first + m + p; ++t) {
        std::vector<double> row(m, 0.0);
        double c = 0.0;
        auto add = [&](size_t index, double coefficient) {
            if (index >= first && index < first + m)
                row[index - first] += coefficient;
            else
                c += coefficient * x[index];
        };
        add(t, 1.0);
        for (size_t k = 0; k < p; ++k)
            add(t - 1 - k, -a[k]);
        for (size_t i = 0; i < m; ++i) {
            for (size_t j = 0; j < m; ++j)
                A[i][j] += row[i] * row[j];
            A[i][m] -= row[i] * c;
        }
    }
    for (size_t col = 0; col < m; ++col) {
        size_t pivot = col;
        for (size_t r = col + 1; r < m; ++r)
            if (std::fabs(A[r][col]) > std::fabs(A[pivot][col]))
                pivot = r;
        std::swap(A[col], A[pivot]);
        for (size_t r = 0; r < m; ++r) {
            if (r == col)
                continue;
            const double f = A[r][col] / A[col][col];
            for (size_t j = col; j <= m; ++j)
                A[r][j] -= f * A[col][j];
        }
    }
    std::vector<double> u(m);
    for (size_t i = 0; i < m; ++i)
        u[i] = A[i][m] / A[i][i];
    return u;
}

TEST(ClickLaw, RepairIsTheLeastSquaresArInterpolation)
{
    std::mt19937 gen(6);
    std::normal_distribution<double> normal(0.0, 0.1);
    struct Case {
        int order, gap;
    };
    for (const Case c : {Case{2, 5}, Case{8, 17}, Case{24, 20}, Case{40, 60}}) {
        // Music-like: two partials and noise; the model comes from its own autocorrelation.
        const int length = 2 * c.order + c.gap + 400, start = c.order + 200;
        std::vector<double> x(static_cast<size_t>(length));
        for (int t = 0; t < length; ++t)
            x[static_cast<size_t>(t)] = 0.4 * std::sin(0.07 * t) + 0.2 * std::sin(0.31 * t + 1.0) + normal(gen);
        std::vector<double> r(static_cast<size_t>(c.order + 1)), a(static_cast<size_t>(c.order));
        for (int k = 0; k <= c.order; ++k) {
            double s = 0.0;
            for (int t = 0; t + k < length; ++t)
                s += x[static_cast<size_t>(t)] * x[static_cast<size_t>(t + k)];
            r[static_cast<size_t>(k)] = s;
        }
        FitModel(r.data(), c.order, a.data());
        std::vector<double> damaged = x;
        damaged[static_cast<size_t>(start + c.gap / 2)] += 0.8;
        const std::vector<double> rule = LeastSquaresFill(damaged, start, c.gap, a);
        std::vector<double> q(static_cast<size_t>(c.gap)), rows(static_cast<size_t>(c.gap * (c.gap + 1) / 2)),
            factor(static_cast<size_t>(c.gap)), work(static_cast<size_t>(c.order + 3 * c.gap));
        BuildInterpolationRow(a.data(), c.order, c.gap, q.data());
        FactorToeplitz(q.data(), c.gap, rows.data(), factor.data());
        RepairEvent(damaged.data(), start, c.gap, a.data(), c.order, rows.data(), work.data());
        for (int i = 0; i < c.gap; ++i)
            ASSERT_NEAR(damaged[static_cast<size_t>(start + i)], rule[static_cast<size_t>(i)], 1e-9)
                << "order " << c.order << " gap " << c.gap << " sample " << i;
    }
}

// ---- tonal peaks ----

std::vector<TonalPeak> PeaksByRule(const std::vector<double>& power)
{
    const int N = static_cast<int>(power.size());
    const double a = std::pow(10.0, 0.7125), b = std::max(1.5, a / 2);
    std::vector<TonalPeak> out;
    double c = power[0], e = power[0];
    int cand = -1;
    bool rising = true;
    auto clear = [&](int p) {
        if (p >= std::max(6, N - 6))
            return true;
        for (int k = p < 6 ? 0 : p - 6; k <= p - 2; ++k)
            if (1.7 * power[static_cast<size_t>(k)] > power[static_cast<size_t>(p)])
                return false;
        for (int k = p + 2; k <= p + 6; ++k)
            if (1.7 * power[static_cast<size_t>(k)] > power[static_cast<size_t>(p)])
                return false;
        return true;
    };
    for (int i = 0; i <= N - 2 && out.size() < 200; ++i) {
        const double v = power[static_cast<size_t>(i)];
        if (rising) {
            if (v > c) {
                cand = i;
                c = v;
            } else if (v <= c / b - 1e-10) {
                rising = false;
                c = v; // the falling walk starts at this bin
            }
        } else if (v < c) {
            c = v;
        } else if (v >= c * b + 1e-10) {
            if (cand > 2) {
                const double ratio = power[static_cast<size_t>(cand)] / (std::max(e, v) + 1e-10);
                if (clear(cand) && ratio > a)
                    out.push_back({cand, ratio, std::min(e, v)});
            }
            e = v;
            rising = true;
            cand = i;
            c = v;
        }
    }
    if (cand >= 0 && out.size() < 200) {
        const double ratio = power[static_cast<size_t>(cand)] / (std::max(e, c) + 1e-10);
        if (ratio > a)
            out.push_back({cand, ratio, std::min(e, c)});
    }
    return out;
}

TEST(ClickLaw, TonalPeaksAreTheRule)
{
    std::mt19937 gen(8);
    std::exponential_distribution<double> noise(1.0);
    for (int trial = 0; trial < 6; ++trial) {
        std::vector<double> power(1025);
        for (double& v : power)
            v = noise(gen);
        // Lines of several heights and widths, two close together, one at the top end.
        for (int line : {4, 30, 33, 200, 201, 480, 700, 1020})
            for (int k = -1; k <= 1; ++k)
                if (line + k >= 0 && line + k < 1025)
                    power[static_cast<size_t>(line + k)] *= (k == 0 ? 60.0 + 40 * trial : 8.0);
        std::vector<TonalPeak> peaks(200);
        const int n = FindTonalPeaks(power.data(), 1025, peaks.data(), 200);
        const std::vector<TonalPeak> rule = PeaksByRule(power);
        ASSERT_EQ(n, static_cast<int>(rule.size())) << "trial " << trial;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(peaks[static_cast<size_t>(i)].bin, rule[static_cast<size_t>(i)].bin);
            EXPECT_DOUBLE_EQ(peaks[static_cast<size_t>(i)].ratio, rule[static_cast<size_t>(i)].ratio);
            EXPECT_DOUBLE_EQ(peaks[static_cast<size_t>(i)].floor, rule[static_cast<size_t>(i)].floor);
        }
        EXPECT_GE(n, 4) << "the strong lines are found";
    }
}

} // namespace
