// A zeroed vector on a 64-byte boundary, so SIMD loads and the FFT's plans
// never meet a misaligned array. Allocation failure leaves it empty.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vecprim {

inline constexpr std::size_t kAlignment = 64;

// Null when the request cannot be met; free with FreeAligned.
inline void* AllocateAligned(std::size_t bytes)
{
    const std::size_t rounded = (bytes + kAlignment - 1) / kAlignment * kAlignment;
    void* p = std::aligned_alloc(kAlignment, rounded == 0 ? kAlignment : rounded);
    if (p)
        std::memset(p, 0, rounded == 0 ? kAlignment : rounded);
    return p;
}

inline void FreeAligned(void* p) { std::free(p); }

template <class T> class AlignedBuffer {
public:
    AlignedBuffer() = default;
    explicit AlignedBuffer(std::size_t n) { Allocate(n); }
    ~AlignedBuffer() { Free(); }
    AlignedBuffer(const AlignedBuffer&) = delete;
    AlignedBuffer& operator=(const AlignedBuffer&) = delete;
    AlignedBuffer(AlignedBuffer&& other) noexcept : data_(other.data_), size_(other.size_)
    {
        other.data_ = nullptr;
        other.size_ = 0;
    }
    AlignedBuffer& operator=(AlignedBuffer&& other) noexcept
    {
        if (this != &other) {
            Free();
            data_ = other.data_;
            size_ = other.size_;
            other.data_ = nullptr;
            other.size_ = 0;
        }
        return *this;
    }

    // Replaces the contents with n zeroed elements; false (and empty) on failure.
    bool Allocate(std::size_t n)
    {
        Free();
        if (n == 0)
            return true;
        if (n > static_cast<std::size_t>(-1) / sizeof(T) - kAlignment)
            return false;
        data_ = static_cast<T*>(AllocateAligned(n * sizeof(T)));
        size_ = data_ ? n : 0;
        return data_ != nullptr;
    }
    void Free()
    {
        FreeAligned(data_);
        data_ = nullptr;
        size_ = 0;
    }
    void Zero()
    {
        if (data_)
            std::memset(static_cast<void*>(data_), 0, size_ * sizeof(T));
    }

    T* data() { return data_; }
    const T* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

private:
    T* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace vecprim
