// A circular line of doubles with a power-of-two length, read by distance
// back from the next write, for the per-sample delay reads of the combs.
#pragma once

#include <cstring>
#include <vector>

class LagRing {
public:
    // At least length samples, zeroed; the storage is kept when its size stays.
    void Allocate(int length)
    {
        int size = 1;
        while (size < length)
            size <<= 1;
        if (static_cast<int>(data_.size()) == size) {
            Clear();
            return;
        }
        data_.assign(static_cast<size_t>(size), 0.0);
        mask_ = size - 1;
        position_ = 0;
    }
    void Clear()
    {
        if (!data_.empty())
            std::memset(data_.data(), 0, data_.size() * sizeof(double));
        position_ = 0;
    }
    void Write(double x)
    {
        data_[static_cast<size_t>(position_)] = x;
        position_ = (position_ + 1) & mask_;
    }
    // back 1 is the newest sample.
    double Back(int back) const { return data_[static_cast<size_t>((position_ - back) & mask_)]; }
    int Length() const { return mask_ + 1; }

private:
    std::vector<double> data_;
    int mask_ = 0;
    int position_ = 0;
};
