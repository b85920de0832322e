// A transfer buffer aligned to 16 bytes, so the pass-through needs no copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vxcdr {

class AlignedBuffer {
public:
    AlignedBuffer() = default;
    explicit AlignedBuffer(std::size_t size) { Resize(size); }

    void Resize(std::size_t size) {
        storage_.assign(size + 15, 0);
        const auto address = reinterpret_cast<std::uintptr_t>(storage_.data());
        aligned_ = storage_.data() + ((16 - (address & 15)) & 15);
        size_ = size;
    }
    std::uint8_t* data() { return aligned_; }
    const std::uint8_t* data() const { return aligned_; }
    std::size_t size() const { return size_; }
    void Clear() {
        if (size_ > 0)
            std::memset(aligned_, 0, size_);
    }

private:
    std::vector<std::uint8_t> storage_;
    std::uint8_t* aligned_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace vxcdr
