// The real FFT of order k every restoration engine uses: spectra in CCS
// order (size + 2 doubles), the inverse already divided by the size.
#pragma once

#include "vecprim/RealFft.h"

class FftSetup {
public:
    // False leaves it empty.
    bool Init(int order) { return fft_.Init(order); }
    void Forward(const double* time, double* spectrum) { fft_.Forward(time, spectrum); }
    void Inverse(const double* spectrum, double* time) { fft_.Inverse(spectrum, time); }
    void Free() { fft_.Free(); }
    bool IsReady() const { return fft_.IsReady(); }
    int Order() const { return fft_.Order(); }
    int Size() const { return fft_.Size(); }

private:
    vecprim::RealFft fft_;
};
