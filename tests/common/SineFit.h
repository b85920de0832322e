// Least-squares fit of sines of known frequencies (plus a constant) to a
// signal: the amplitude found for each, and what the fit leaves over. A
// signal at another frequency than asked for leaves a residual as large as
// itself.
#pragma once

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

struct SineFitResult {
    std::vector<double> amplitudes;  // one per frequency asked for
    double residualRms = 0.0;
};

inline std::vector<double> MakeSine(std::size_t count, double cyclesPerSample, double amplitude, double phase = 0.0)
{
    std::vector<double> y(count);
    for (std::size_t n = 0; n < count; ++n)
        y[n] = amplitude * std::sin(2.0 * M_PI * cyclesPerSample * static_cast<double>(n) + phase);
    return y;
}

// Fits y[from..to) with frequencies in cycles per sample.
inline SineFitResult FitSines(const std::vector<double>& y, const std::vector<double>& cyclesPerSample,
                              std::size_t from, std::size_t to)
{
    const std::size_t k = 2 * cyclesPerSample.size() + 1;
    std::vector<std::vector<double>> a(k, std::vector<double>(k + 1, 0.0));
    std::vector<double> basis(k);
    auto fillBasis = [&](std::size_t n) {
        for (std::size_t i = 0; i < cyclesPerSample.size(); ++i) {
            const double w = 2.0 * M_PI * cyclesPerSample[i] * static_cast<double>(n);
            basis[2 * i] = std::sin(w);
            basis[2 * i + 1] = std::cos(w);
        }
        basis[k - 1] = 1.0;
    };
    for (std::size_t n = from; n < to; ++n) {
        fillBasis(n);
        for (std::size_t r = 0; r < k; ++r) {
            for (std::size_t c = 0; c < k; ++c)
                a[r][c] += basis[r] * basis[c];
            a[r][k] += basis[r] * y[n];
        }
    }
    // Gauss-Jordan with partial pivoting on the normal equations.
    for (std::size_t col = 0; col < k; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < k; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        std::swap(a[col], a[pivot]);
        for (std::size_t r = 0; r < k; ++r) {
            if (r == col)
                continue;
            const double f = a[r][col] / a[col][col];
            for (std::size_t c = col; c <= k; ++c)
                a[r][c] -= f * a[col][c];
        }
    }
    std::vector<double> coef(k);
    for (std::size_t r = 0; r < k; ++r)
        coef[r] = a[r][k] / a[r][r];

    SineFitResult result;
    for (std::size_t i = 0; i < cyclesPerSample.size(); ++i)
        result.amplitudes.push_back(std::hypot(coef[2 * i], coef[2 * i + 1]));
    double sum = 0.0;
    for (std::size_t n = from; n < to; ++n) {
        fillBasis(n);
        double model = 0.0;
        for (std::size_t r = 0; r < k; ++r)
            model += coef[r] * basis[r];
        sum += (y[n] - model) * (y[n] - model);
    }
    result.residualRms = to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
    return result;
}
