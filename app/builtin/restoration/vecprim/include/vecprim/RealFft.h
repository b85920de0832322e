// Real FFT of doubles. The spectrum is in CCS order: size/2 + 1 complex bins
// as interleaved real and imaginary parts (size + 2 doubles); the inverse is
// scaled by 1/size, so Inverse(Forward(x)) gives x back. Plans are made once
// per size for the process and shared; one object must not be used by two
// threads at once (it owns its work buffers).
#pragma once

#include "vecprim/AlignedBuffer.h"

namespace vecprim {

class RealFft {
public:
    static constexpr int kMaxOrder = 24;

    RealFft() = default;
    ~RealFft();
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    // Order k gives size 2^k (1 <= k <= kMaxOrder); false leaves the object empty.
    bool Init(int order);
    void Free();
    bool IsReady() const { return forward_ != nullptr; }
    int Order() const { return order_; }
    int Size() const { return size_; }

    // time: size doubles; spectrum: size + 2 doubles. Any alignment; the two
    // may be the same array.
    void Forward(const double* time, double* spectrum);
    void Inverse(const double* spectrum, double* time);

private:
    int order_ = 0;
    int size_ = 0;
    void* forward_ = nullptr;
    void* inverse_ = nullptr;
    AlignedBuffer<double> in_;
    AlignedBuffer<double> out_;
};

} // namespace vecprim
