// How long the driver's thread took to fill each of its buffers, in whole
// microseconds: a histogram it adds to without a lock or an allocation, read
// by the user-interface thread or a measurement afterwards.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

class FillTimes {
public:
    // One microsecond each; the last holds everything as long or longer.
    static constexpr int kBuckets = 20000;

    void Add(int microseconds);
    std::int64_t Count() const { return count_.load(std::memory_order_relaxed); }
    double MeanMicroseconds() const;
    // The shortest time that fraction (0..1] of the fills took at most.
    int PercentileMicroseconds(double fraction) const;
    int LongestMicroseconds() const { return longest_.load(std::memory_order_relaxed); }

private:
    std::array<std::atomic<std::uint32_t>, kBuckets> buckets_{};
    std::atomic<std::int64_t> count_{0};
    std::atomic<std::int64_t> sum_{0};
    std::atomic<int> longest_{0};
};
