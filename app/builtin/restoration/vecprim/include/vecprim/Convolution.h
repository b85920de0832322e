// Full linear convolution of doubles (la + lb - 1 results), computed
// directly for short operands and through the real FFT for long ones.
// Prepare sizes the work buffers for the longest operands, so Convolve
// never allocates; longer operands than prepared are convolved directly.
#pragma once

#include "vecprim/AlignedBuffer.h"
#include "vecprim/RealFft.h"

namespace vecprim {

void ConvolveDirect(const double* a, int la, const double* b, int lb, double* out);

class Convolver {
public:
    // False when the work buffers cannot be had (Convolve then runs directly).
    bool Prepare(int maxLa, int maxLb);
    void Free();

    // out: la + lb - 1 doubles; must not overlap a or b.
    void Convolve(const double* a, int la, const double* b, int lb, double* out);
    // The FFT path alone; false (out untouched) when the lengths exceed the preparation.
    bool ConvolveFft(const double* a, int la, const double* b, int lb, double* out);
    // True when the automatic choice takes the FFT for these lengths.
    static bool PrefersFft(int la, int lb);

private:
    RealFft fft_;
    AlignedBuffer<double> x_;
    AlignedBuffer<double> y_;
    int capacity_ = 0;
};

} // namespace vecprim
