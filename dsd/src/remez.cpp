#include "Remez.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vxdsd {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int MaxIterations = 250;

struct Grid {
    std::vector<double> f, desired, weight;
};

Grid MakeGrid(int taps, int r, double fpass, double fstop, double passWeight, double stopWeight)
{
    const bool even = taps % 2 == 0;
    const int g = std::max(1, static_cast<int>(std::floor(r * fpass / (fpass + 0.5 - fstop) + 0.5)));
    int density = 16;
    while ((std::max(r - g + 1, 2) + g - 1) * density + 2 <= taps)
        density *= 2;
    Grid grid;
    const int passPoints = g * density + 1;
    for (int i = 0; i < passPoints; ++i) {
        grid.f.push_back(fpass * i / (passPoints - 1));
        grid.desired.push_back(1.0);
        grid.weight.push_back(passWeight);
    }
    const int stopIntervals = r - g < 1 ? density : density * (r - g);
    for (int i = 0; i <= stopIntervals; ++i) {
        const double f = fstop + (0.5 - fstop) * i / stopIntervals;
        if (even && i == stopIntervals && f > 0.5 - 1.0 / stopIntervals)
            break;
        grid.f.push_back(f);
        grid.desired.push_back(0.0);
        grid.weight.push_back(stopWeight);
    }
    if (even)
        for (std::size_t i = 0; i < grid.f.size(); ++i) {
            const double c = std::cos(Pi * grid.f[i]);
            grid.desired[i] /= c;
            grid.weight[i] *= c;
        }
    return grid;
}

// Barycentric weights of the extremal abscissas, the products taken in
// interleaved order (stride `jet`) to stay in range.
std::vector<double> BarycentricWeights(const std::vector<double>& x)
{
    const int n = static_cast<int>(x.size());
    const int jet = (n - 2) / 15 + 1;
    std::vector<double> w(x.size());
    for (int k = 0; k < n; ++k) {
        double denominator = 1.0;
        for (int l = 0; l < jet; ++l)
            for (int j = l; j < n; j += jet)
                if (j != k)
                    denominator *= 2.0 * (x[static_cast<std::size_t>(k)] - x[static_cast<std::size_t>(j)]);
        if (std::fabs(denominator) < 1e-5)
            denominator = 1e-5;
        w[static_cast<std::size_t>(k)] = 1.0 / denominator;
    }
    return w;
}

struct Alternation {
    std::vector<double> x, y, w;
    double delta = 0;

    double Evaluate(double f) const
    {
        const double c = std::cos(2 * Pi * f);
        double num = 0, den = 0;
        for (std::size_t k = 0; k < x.size(); ++k) {
            const double d = c - x[k];
            if (std::fabs(d) < 1e-12)
                return y[k];
            num += w[k] / d * y[k];
            den += w[k] / d;
        }
        return num / den;
    }
};

Alternation Solve(const Grid& grid, const std::vector<int>& extremals)
{
    Alternation a;
    for (int e : extremals)
        a.x.push_back(std::cos(2 * Pi * grid.f[static_cast<std::size_t>(e)]));
    a.w = BarycentricWeights(a.x);
    double num = 0, den = 0, sign = 1;
    for (std::size_t k = 0; k < extremals.size(); ++k) {
        const auto e = static_cast<std::size_t>(extremals[k]);
        num += a.w[k] * grid.desired[e];
        den += sign * a.w[k] / grid.weight[e];
        sign = -sign;
    }
    a.delta = num / den;
    sign = 1;
    for (std::size_t k = 0; k < extremals.size(); ++k) {
        const auto e = static_cast<std::size_t>(extremals[k]);
        a.y.push_back(grid.desired[e] - sign * a.delta / grid.weight[e]);
        sign = -sign;
    }
    return a;
}

// The r + 1 alternating extrema of the error; false when there are too few.
bool SearchExtremals(const std::vector<double>& e, std::size_t count, std::vector<int>& extremals)
{
    const int n = static_cast<int>(e.size());
    std::vector<int> found;
    auto at = [&](int i) { return e[static_cast<std::size_t>(i)]; };
    if ((at(0) > 0 && at(0) > at(1)) || (at(0) < 0 && at(0) < at(1)))
        found.push_back(0);
    for (int i = 1; i < n - 1; ++i)
        if ((at(i) >= at(i - 1) && at(i) > at(i + 1) && at(i) > 0) ||
            (at(i) <= at(i - 1) && at(i) < at(i + 1) && at(i) < 0))
            found.push_back(i);
    if ((at(n - 1) > 0 && at(n - 1) > at(n - 2)) || (at(n - 1) < 0 && at(n - 1) < at(n - 2)))
        found.push_back(n - 1);
    // Of two neighbours of one sign the smaller goes; then the smaller end.
    while (found.size() > count) {
        std::size_t drop = found.size();
        for (std::size_t j = 1; j < found.size(); ++j)
            if ((at(found[j]) > 0) == (at(found[j - 1]) > 0)) {
                drop = std::fabs(at(found[j])) < std::fabs(at(found[j - 1])) ? j : j - 1;
                break;
            }
        if (drop == found.size())
            drop = std::fabs(at(found.back())) < std::fabs(at(found.front())) ? found.size() - 1 : 0;
        found.erase(found.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    if (found.size() < count)
        return false;
    extremals = found;
    return true;
}

std::vector<double> ImpulseResponse(const Alternation& a, int taps)
{
    const bool even = taps % 2 == 0;
    const int half = taps / 2;
    std::vector<double> amplitude(static_cast<std::size_t>(half + 1));
    for (int i = 0; i <= half; ++i) {
        const double f = static_cast<double>(i) / taps;
        amplitude[static_cast<std::size_t>(i)] = a.Evaluate(f) * (even ? std::cos(Pi * f) : 1.0);
    }
    std::vector<double> h(static_cast<std::size_t>(taps));
    const double middle = (taps - 1) / 2.0;
    const int terms = even ? half - 1 : (taps - 1) / 2;
    for (int n = 0; n < taps; ++n) {
        const double x = 2 * Pi * (n - middle) / taps;
        double v = amplitude[0];
        for (int k = 1; k <= terms; ++k)
            v += 2 * amplitude[static_cast<std::size_t>(k)] * std::cos(x * k);
        h[static_cast<std::size_t>(n)] = v / taps;
    }
    return h;
}

} // namespace

std::vector<double> RemezDesign(int taps, double fpass, double fstop, double passWeight, double stopWeight)
{
    const int r = taps / 2 + (taps % 2);
    const Grid grid = MakeGrid(taps, r, fpass, fstop, passWeight, stopWeight);
    const int size = static_cast<int>(grid.f.size());
    if (size < r + 2)
        return {};
    std::vector<int> extremals;
    for (int i = 0; i < r; ++i)
        extremals.push_back(static_cast<int>(std::floor(static_cast<double>(size - 1) / r * i)));
    extremals.push_back(size - 1);

    Alternation a;
    double previous = 0;
    std::vector<double> error(static_cast<std::size_t>(size));
    for (int iteration = 0; iteration < MaxIterations; ++iteration) {
        a = Solve(grid, extremals);
        const double deviation = std::fabs(a.delta);
        // The deviation grows with every exchange; a standstill is the end, a fall a failure.
        if (iteration > 0 && deviation <= previous * (1 + 1e-12)) {
            if (deviation >= previous * (1 - 1e-9))
                break;
            std::printf("ERROR: remez exchange algorithm do not converge\n");
            std::printf("ERROR: Filter designed will probably be incorrect\n");
            return {};
        }
        previous = deviation;
        double worst = 0;
        for (int i = 0; i < size; ++i) {
            const auto u = static_cast<std::size_t>(i);
            error[u] = grid.weight[u] * (grid.desired[u] - a.Evaluate(grid.f[u]));
            worst = std::max(worst, std::fabs(error[u]));
        }
        if (worst <= 1.00001 * deviation)
            break;
        std::vector<int> next;
        if (!SearchExtremals(error, static_cast<std::size_t>(r + 1), next) || next == extremals)
            break;
        extremals = next;
    }
    return ImpulseResponse(a, taps);
}

} // namespace vxdsd
