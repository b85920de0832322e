// The analyser's arithmetic: the four analysis windows, the transform of one
// channel into bin magnitudes, and a magnitude's level below the reference
// N x sqrt(2) x 0.25 (level 0 is the top of the scale).
#pragma once

#include <memory>
#include <vector>

enum SpectrumWindowKind { kWindowHann = 0, kWindowHamming = 1, kWindowBlackman = 2, kWindowRectangular = 3 };

class SpectrumTransform {
public:
    // n even: the real samples go through a complex transform of n / 2.
    explicit SpectrumTransform(int n);
    ~SpectrumTransform();
    SpectrumTransform(const SpectrumTransform&) = delete;
    SpectrumTransform& operator=(const SpectrumTransform&) = delete;

    int Size() const { return n_; }
    void SetWindow(int kind);
    int Window() const { return kind_; }
    // N samples in, the mean removed and windowed; magnitudes of bins 0..N/2-1 out.
    void Magnitudes(const float* samples, float* magnitudes);

private:
    struct Plan;
    int n_;
    int kind_ = kWindowHann;
    std::vector<double> window_;
    // exp(-2 pi i k / n) for the split of the half-size transform.
    std::vector<double> twiddle_;
    std::vector<double> buffer_;
    std::vector<double> spectrum_;
    std::unique_ptr<Plan> plan_;
};

double SpectrumReference(int n);
// 20 x log10(ref / m); silence lies at the level of 2^-15 (off the bottom).
double SpectrumLevel(double magnitude, int n);
