// Sample and tap buffers on 32-byte boundaries, for the vector kernels.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace vxdsd {

template <typename T> struct Aligned32 {
    using value_type = T;
    Aligned32() = default;
    template <typename U> Aligned32(const Aligned32<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(32))); }
    void deallocate(T* p, std::size_t) { ::operator delete(p, std::align_val_t(32)); }
    template <typename U> bool operator==(const Aligned32<U>&) const { return true; }
};

using AlignedFloats = std::vector<float, Aligned32<float>>;
using AlignedDoubles = std::vector<double, Aligned32<double>>;

} // namespace vxdsd
