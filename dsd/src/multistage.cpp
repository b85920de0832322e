#include "Multistage.h"

#include "Remez.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace vxdsd {
namespace {

struct TableRow {
    int in, out;
    const char* chain;
};

constexpr TableRow StageTable[] = {
    {1, 4, "2/1 2/1"},           {1, 6, "2/1 3/1"},
    {1, 8, "2/1 2/1 2/1"},       {1, 12, "2/1 2/1 3/1"},
    {1, 16, "2/1 2/1 2/1 2/1"},  {1, 24, "2/1 2/1 2/1 3/1"},
    {3, 4, "2/1 2/3"},           {3, 8, "2/1 4/3"},
    {4, 1, "1/2 1/2"},           {6, 1, "1/2 1/3"},
    {8, 1, "1/2 1/2 1/2"},       {4, 3, "3/2 1/2"},
    {8, 3, "1/2 3/4"},           {12, 1, "1/2 1/2 1/3"},
    {16, 1, "1/2 1/2 1/2 1/2"},  {24, 1, "1/2 1/2 1/2 1/3"},
    {40, 147, "1/2 3/2 7/2 7/5"}, {80, 147, "7/5 7/4 3/2 1/2"},
    {80, 441, "3/2 3/2 7/4 7/5"}, {147, 40, "2/1 2/3 2/7 5/7"},
    {147, 80, "5/7 4/7 2/3 2/1"}, {147, 160, "4/7 2/1 4/3 5/7"},
    {147, 320, "4/7 4/1 4/3 5/7"}, {147, 640, "2/1 4/1 4/7 4/3 5/7"},
    {147, 1280, "4/1 4/1 4/7 4/3 5/7"}, {147, 2560, "2/1 4/1 4/1 4/7 4/3 5/7"},
    {160, 147, "7/5 3/4 1/2 7/4"}, {160, 441, "7/5 7/4 3/2 3/2 1/2"},
    {320, 147, "7/4 1/4 3/4 7/5"}, {320, 441, "3/4 3/4 7/4 7/5"},
    {441, 80, "2/3 2/3 4/7 5/7"}, {441, 160, "5/7 4/7 2/3 2/3 2/1"},
    {441, 320, "4/7 4/3 4/3 5/7"}, {441, 640, "2/1 4/7 4/3 4/3 5/7"},
    {441, 1280, "4/1 4/7 4/3 4/3 5/7"}, {640, 147, "1/2 1/4 7/4 3/4 7/5"},
    {640, 441, "1/2 7/4 3/4 3/4 7/5"}, {1280, 147, "1/4 1/4 7/4 3/4 7/5"},
    {1280, 441, "1/4 7/4 3/4 3/4 7/5"}, {2560, 147, "1/2 1/4 1/4 7/4 3/4 7/5"},
};

// Continued-fraction convergents of x until one lies within t.
void RationalApprox(double x, double t, long long& p, long long& q)
{
    long long h0 = 1, h1 = static_cast<long long>(std::floor(x));
    long long k0 = 0, k1 = 1;
    double rest = x - std::floor(x);
    for (int i = 0; i < 64 && std::fabs(x - static_cast<double>(h1) / k1) >= t && rest > 1e-15; ++i) {
        const double inverse = 1.0 / rest;
        const long long a = static_cast<long long>(std::floor(inverse));
        rest = inverse - std::floor(inverse);
        const long long h2 = a * h1 + h0, k2 = a * k1 + k0;
        h0 = h1;
        h1 = h2;
        k0 = k1;
        k1 = k2;
    }
    p = h1;
    q = k1;
}

// Prime factors of v, at most max of them; returns what is left (1 when all were found).
long long PrimeFactors(long long v, std::size_t max, std::vector<int>& factors)
{
    for (long long d = 2; v > 1 && d * d <= v;) {
        if (v % d == 0) {
            if (factors.size() == max)
                return v;
            factors.push_back(static_cast<int>(d));
            v /= d;
        } else {
            d += d == 2 ? 1 : 2;
        }
    }
    if (v > 1) {
        if (factors.size() == max)
            return v;
        factors.push_back(static_cast<int>(v));
        v = 1;
    }
    return v;
}

bool StageFilterCreate(int l, int m, double fpass, double fstop, double rp, double rs, int stageCount,
                       StageFilter& stage)
{
    std::vector<double> taps = RemezLowpass(fpass, fstop, rp, rs, stageCount, m);
    if (taps.empty()) {
        std::printf("ERROR: cannot build filter %i/%i (within a %i stage filter) with parameters fpass=%0.2f "
                    "fstop=%0.2f rp=%0.2f rs=%0.2f\n",
                    l, m, stageCount, fpass, fstop, rp, rs);
        return false;
    }
    int k = static_cast<int>(taps.size());
    while (k < m + l - 1)
        k += 2 * m;
    taps.resize(static_cast<std::size_t>(k), 0.0);
    if (l > 1)
        for (double& t : taps)
            t *= l;
    stage.taps = k;
    stage.l = l;
    stage.m = m;
    stage.perPhase = (k + l - 1) / l;
    stage.coefficients.assign(static_cast<std::size_t>(l * stage.perPhase), 0.0);
    for (int i = 0; i < k; ++i)
        stage.coefficients[static_cast<std::size_t>((i % l) * stage.perPhase + stage.perPhase - 1 - i / l)] =
            taps[static_cast<std::size_t>(i)];
    stage.skip = (k - 1) / (2 * m);
    return true;
}

// One stage over its input: returns the outputs written (at most space).
std::size_t StageRun(const StageFilter& f, int& skipRemaining, int& phase, const double* x, std::size_t count,
                     double* out, std::size_t space, std::size_t& consumed)
{
    consumed = 0;
    const auto step = [&] {
        consumed += static_cast<std::size_t>((f.m + phase) / f.l);
        phase = (f.m + phase) % f.l;
    };
    const std::size_t ahead = static_cast<std::size_t>((f.m + f.l - 1) / f.l);
    while (skipRemaining > 0 && ahead + consumed < count) {
        --skipRemaining;
        step();
    }
    std::size_t produced = 0;
    const auto p = static_cast<std::size_t>(f.perPhase);
    while (skipRemaining == 0 && consumed + p <= count && produced < space) {
        const double* c = f.coefficients.data() + static_cast<std::size_t>(phase) * p;
        double sum = 0;
        for (std::size_t t = 0; t < p; ++t)
            sum += c[t] * x[consumed + t];
        out[produced++] = sum;
        step();
    }
    return produced;
}

void RunStages(const MultistageConverter& c, MultistageState& s)
{
    for (std::size_t i = 0; i < c.stages.size(); ++i) {
        MultistageState::Buffer& in = s.buffers[i];
        MultistageState::Buffer& out = s.buffers[i + 1];
        std::size_t consumed = 0;
        const std::size_t made = StageRun(c.stages[i], s.skipRemaining[i], s.phase[i], in.data.data(), in.count,
                                          out.data.data() + out.count, out.data.size() - out.count, consumed);
        out.count += made;
        consumed = std::min(consumed, in.count);
        std::copy(in.data.begin() + static_cast<std::ptrdiff_t>(consumed),
                  in.data.begin() + static_cast<std::ptrdiff_t>(in.count), in.data.begin());
        in.count -= consumed;
    }
}

std::size_t TakeOutput(MultistageState& s, double* y, std::size_t room)
{
    MultistageState::Buffer& out = s.buffers.back();
    const std::size_t n = std::min(room, out.count);
    if (out.count > room)
        std::printf("WARNING: cannot write all output samples, please provide larger output buffer !\n");
    std::copy(out.data.begin(), out.data.begin() + static_cast<std::ptrdiff_t>(n), y);
    std::copy(out.data.begin() + static_cast<std::ptrdiff_t>(n),
              out.data.begin() + static_cast<std::ptrdiff_t>(out.count), out.data.begin());
    out.count -= n;
    return n;
}

bool StagesCanProduce(const MultistageConverter& c, const MultistageState& s)
{
    for (std::size_t i = 0; i < c.stages.size(); ++i)
        if (s.buffers[i].count > static_cast<std::size_t>(c.stages[i].perPhase - 1) &&
            s.buffers[i + 1].count < s.buffers[i + 1].data.size())
            return true;
    return false;
}

} // namespace

bool ParseStageChain(const std::string& text, StageChain& chain)
{
    std::istringstream in(text);
    std::string stage;
    chain = {};
    while (in >> stage) {
        int up = 0, down = 0;
        if (std::sscanf(stage.c_str(), "%d/%d", &up, &down) != 2 || up <= 0 || down <= 0)
            return false;
        chain.up.push_back(up);
        chain.down.push_back(down);
    }
    return !chain.up.empty();
}

bool StageChainFromTable(int in, int out, StageChain& chain)
{
    const int g = std::gcd(in, out);
    for (const TableRow& row : StageTable)
        if (row.in == in / g && row.out == out / g)
            return ParseStageChain(row.chain, chain);
    return false;
}

bool StageChainFromFactors(int in, int out, double tolerance, StageChain& chain)
{
    const double ratio = static_cast<double>(in) / out;
    long long p = 0, q = 0;
    RationalApprox(ratio, ratio * tolerance, p, q);
    chain = {};
    if (PrimeFactors(q, 10, chain.up) != 1) {
        std::printf("WARNING: too many factors for %i !\n", static_cast<int>(q));
        return false;
    }
    if (PrimeFactors(p, 10, chain.down) != 1) {
        std::printf("ERROR: too many factors for %i !\n", static_cast<int>(p));
        return false;
    }
    while (chain.up.size() < chain.down.size())
        chain.up.insert(chain.up.begin(), 1);
    while (chain.down.size() < chain.up.size())
        chain.down.push_back(1);
    return !chain.up.empty();
}

void StageChainSort(StageChain& chain)
{
    std::vector<std::pair<int, int>> stages;
    for (std::size_t i = 0; i < chain.up.size(); ++i)
        stages.emplace_back(chain.up[i], chain.down[i]);
    std::stable_sort(stages.begin(), stages.end(), [](auto a, auto b) {
        const bool ai = a.second < a.first, bi = b.second < b.first;
        if (ai != bi)
            return ai;
        return static_cast<long long>(a.first) * b.second - static_cast<long long>(a.second) * b.first < 0;
    });
    for (std::size_t i = 0; i < stages.size(); ++i) {
        chain.up[i] = stages[i].first;
        chain.down[i] = stages[i].second;
    }
}

std::vector<double> RemezLowpass(double fpass, double fstop, double rp, double rs, int stages, int m)
{
    const double gain = std::pow(10.0, rp / 20);
    const double dp = (gain - 1) / ((gain + 1) * stages);
    const double ds = std::pow(10.0, -rs / 20);
    const double l1 = std::log10(dp), l2 = std::log10(ds);
    const double d = (0.005309 * l1 * l1 + 0.07114 * l1 - 0.4761) * l2 + (-0.00266 * l1 * l1 - 0.5941 * l1 - 0.4278);
    const double f = 11.01217 + 0.51244 * (l1 - l2);
    const double df = fstop - fpass;
    const double estimate = std::ceil(d / df - f * df + 1);
    const int n = estimate > 1e9 ? 1000000000 : static_cast<int>(estimate);
    if (n >= 8193) {
        std::printf("ERROR: cannot build remez filter, it's too long ! (%i) try with other parameters\n", n);
        return {};
    }
    int k = 2 * m + 1;
    while (k < n)
        k += 2 * m;
    const double worst = std::max(dp, ds);
    return RemezDesign(k, fpass, fstop, worst / dp, worst / ds);
}

std::unique_ptr<MultistageConverter> MultistageCreate(int in, int out, double passFraction, double rp, double rs,
                                                      double tolerance)
{
    if (in <= 0 || out <= 0)
        return nullptr;
    StageChain chain;
    if (!StageChainFromTable(in, out, chain) && !StageChainFromFactors(in, out, tolerance, chain)) {
        std::printf("ERROR: cannot design multistage samplerate converter ! try to increase tolerance or define it "
                    "yourself.\n");
        return nullptr;
    }
    StageChainSort(chain);
    auto c = std::make_unique<MultistageConverter>();
    c->in = in;
    c->out = out;
    c->band = static_cast<double>(std::min(in, out) / 2);
    c->passEdge = c->band * passFraction;
    c->rp = rp;
    c->rs = rs;
    const int n = static_cast<int>(chain.up.size());
    double r = in;
    for (int i = 0; i < n; ++i) {
        const double up = chain.up[static_cast<std::size_t>(i)], down = chain.down[static_cast<std::size_t>(i)];
        const double fpass = c->band * passFraction / (up * r);
        const double fstop = (std::min(r, up * r / down) - c->band) / (up * r);
        StageFilter stage;
        if (!StageFilterCreate(static_cast<int>(up), static_cast<int>(down), fpass, fstop, rp, rs, n, stage))
            return nullptr;
        c->stages.push_back(std::move(stage));
        r = up * r / down;
    }
    if (std::fabs(r - out) > in * tolerance) {
        std::printf("ERROR: multistage filter output %f != %i ! (there should be an error in multistage definition)\n",
                    r, out);
        return nullptr;
    }
    if (r != out)
        std::printf("WARNING: output samplerate is %f\n", r);
    return c;
}

std::size_t MultistageMaxOutput(const MultistageConverter& c, std::size_t n)
{
    std::size_t total = (n * static_cast<std::size_t>(c.out) + static_cast<std::size_t>(c.in) - 1) /
                            static_cast<std::size_t>(c.in) +
                        1;
    double r = c.in;
    for (const StageFilter& s : c.stages) {
        r = r * s.l / s.m;
        total += static_cast<std::size_t>(std::ceil(s.skip * c.out / r));
    }
    return total;
}

std::unique_ptr<MultistageState> MultistageStateCreate(const MultistageConverter& c)
{
    auto s = std::make_unique<MultistageState>();
    std::size_t a = 512;
    for (const StageFilter& f : c.stages) {
        s->buffers.push_back({std::vector<double>(a + static_cast<std::size_t>(f.perPhase) - 1), 0});
        a = a * static_cast<std::size_t>(f.l) / static_cast<std::size_t>(f.m) + 1;
    }
    s->buffers.push_back({std::vector<double>(a), 0});
    MultistageReset(c, *s);
    return s;
}

void MultistageReset(const MultistageConverter& c, MultistageState& s)
{
    s.skipRemaining.clear();
    s.phase.assign(c.stages.size(), 0);
    for (std::size_t i = 0; i < c.stages.size(); ++i) {
        s.skipRemaining.push_back(c.stages[i].skip);
        MultistageState::Buffer& b = s.buffers[i];
        b.count = static_cast<std::size_t>(c.stages[i].perPhase - 1);
        std::fill(b.data.begin(), b.data.end(), 0.0);
    }
    s.buffers.back().count = 0;
    s.flushStage = 0;
    s.flushPrepared = false;
    s.flushBuffer.clear();
    s.flushPosition = 0;
}

std::size_t MultistageProcess(const MultistageConverter& c, MultistageState& s, const double* x, std::size_t count,
                              double* y, std::size_t capacity)
{
    std::size_t taken = 0, written = 0;
    while (written < capacity) {
        MultistageState::Buffer& first = s.buffers.front();
        const std::size_t n = std::min(count - taken, first.data.size() - first.count);
        std::copy(x + taken, x + taken + n, first.data.begin() + static_cast<std::ptrdiff_t>(first.count));
        first.count += n;
        taken += n;
        RunStages(c, s);
        written += TakeOutput(s, y + written, capacity - written);
        if (taken == count && !StagesCanProduce(c, s))
            break;
    }
    return written;
}

std::size_t MultistageFlush(const MultistageConverter& c, MultistageState& s, double* y, std::size_t capacity)
{
    std::size_t written = 0;
    while (written < capacity && s.flushStage < c.stages.size()) {
        const StageFilter& f = c.stages[s.flushStage];
        MultistageState::Buffer& in = s.buffers[s.flushStage];
        if (!s.flushPrepared) {
            // Reflect the stage's last samples about its last one; never before its buffer.
            const long needed = static_cast<long>(f.skip) * f.m / f.l + f.perPhase - static_cast<long>(in.count);
            s.flushBuffer.clear();
            for (long i = 0; i < needed - 1 && in.count > 0; ++i) {
                const long from = std::max(0L, static_cast<long>(in.count) - 2 - i);
                s.flushBuffer.push_back(in.data[static_cast<std::size_t>(from)]);
            }
            s.flushPosition = 0;
            s.flushPrepared = true;
        }
        const std::size_t n = std::min(s.flushBuffer.size() - s.flushPosition, in.data.size() - in.count);
        std::copy(s.flushBuffer.begin() + static_cast<std::ptrdiff_t>(s.flushPosition),
                  s.flushBuffer.begin() + static_cast<std::ptrdiff_t>(s.flushPosition + n),
                  in.data.begin() + static_cast<std::ptrdiff_t>(in.count));
        in.count += n;
        s.flushPosition += n;
        const std::size_t made = MultistageProcess(c, s, nullptr, 0, y + written, capacity - written);
        written += made;
        if (s.flushPosition == s.flushBuffer.size() && in.count < static_cast<std::size_t>(f.perPhase)) {
            ++s.flushStage;
            s.flushPrepared = false;
        } else if (made == 0 && n == 0) {
            break;
        }
    }
    return written;
}

} // namespace vxdsd
