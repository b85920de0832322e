#include "vecprim/Convolution.h"

#include "vecprim/VectorOps.h"

#include <algorithm>
#include <cstring>

namespace vecprim {

namespace {

int OrderFor(int length)
{
    int order = 1;
    while ((1 << order) < length)
        ++order;
    return order;
}

} // namespace

void ConvolveDirect(const double* a, int la, const double* b, int lb, double* out)
{
    if (la <= 0 || lb <= 0)
        return;
    const int n = la + lb - 1;
    for (int k = 0; k < n; ++k) {
        const int first = std::max(0, k - (lb - 1));
        const int last = std::min(k, la - 1);
        double sum = 0.0;
        for (int i = first; i <= last; ++i)
            sum += a[i] * b[k - i];
        out[k] = sum;
    }
}

bool Convolver::PrefersFft(int la, int lb)
{
    // Below about 64 taps the direct sum beats three transforms.
    return std::min(la, lb) > 64 && static_cast<double>(la) * lb > 16384.0;
}

bool Convolver::Prepare(int maxLa, int maxLb)
{
    Free();
    if (maxLa <= 0 || maxLb <= 0 || maxLa + maxLb - 1 > (1 << RealFft::kMaxOrder))
        return false;
    const int order = OrderFor(maxLa + maxLb - 1);
    const auto size = static_cast<size_t>(1) << order;
    if (!fft_.Init(order) || !x_.Allocate(size + 2) || !y_.Allocate(size + 2)) {
        Free();
        return false;
    }
    capacity_ = 1 << order;
    return true;
}

void Convolver::Free()
{
    fft_.Free();
    x_.Free();
    y_.Free();
    capacity_ = 0;
}

bool Convolver::ConvolveFft(const double* a, int la, const double* b, int lb, double* out)
{
    if (la <= 0 || lb <= 0 || la + lb - 1 > capacity_)
        return false;
    const int size = fft_.Size();
    std::memcpy(x_.data(), a, static_cast<size_t>(la) * sizeof(double));
    std::memset(x_.data() + la, 0, static_cast<size_t>(size - la) * sizeof(double));
    std::memcpy(y_.data(), b, static_cast<size_t>(lb) * sizeof(double));
    std::memset(y_.data() + lb, 0, static_cast<size_t>(size - lb) * sizeof(double));
    fft_.Forward(x_.data(), x_.data());
    fft_.Forward(y_.data(), y_.data());
    MulComplex(x_.data(), y_.data(), x_.data(), size / 2 + 1);
    fft_.Inverse(x_.data(), x_.data());
    std::memcpy(out, x_.data(), static_cast<size_t>(la + lb - 1) * sizeof(double));
    return true;
}

void Convolver::Convolve(const double* a, int la, const double* b, int lb, double* out)
{
    if (PrefersFft(la, lb) && ConvolveFft(a, la, b, lb, out))
        return;
    ConvolveDirect(a, la, b, lb, out);
}

} // namespace vecprim
