// Complex FFT of interleaved data in the cdft form: n floats hold n/2
// complex points, and the caller owns the bit-reversal work area ip and the
// twiddle table w (ip[0] = 0 asks for the table to be built).
#pragma once

#include "VxWaveCore/Export.h"

class VXWAVECORE_API CFFTEngine_V2 {
public:
    CFFTEngine_V2() = default;
    virtual ~CFFTEngine_V2() = default;
    CFFTEngine_V2(const CFFTEngine_V2&) = default;
    CFFTEngine_V2& operator=(const CFFTEngine_V2&) = default;

    // isgn >= 0: X[k] = sum x[j] e^(+2 pi i jk/N); isgn < 0 the negative
    // exponent; unscaled. n must be a power of two; ip needs 2 + sqrt(n/2)
    // ints and w n/4 floats.
    void fft(int n, int isgn, float* a, int* ip, float* w);
};
