#include "playback/FillTimes.h"

#include <algorithm>

void FillTimes::Add(int microseconds)
{
    const int at = std::clamp(microseconds, 0, kBuckets - 1);
    buckets_[static_cast<std::size_t>(at)].fetch_add(1, std::memory_order_relaxed);
    count_.fetch_add(1, std::memory_order_relaxed);
    sum_.fetch_add(std::max(microseconds, 0), std::memory_order_relaxed);
    int longest = longest_.load(std::memory_order_relaxed);
    while (microseconds > longest && !longest_.compare_exchange_weak(longest, microseconds, std::memory_order_relaxed)) {
    }
}

double FillTimes::MeanMicroseconds() const
{
    const std::int64_t count = Count();
    return count > 0 ? static_cast<double>(sum_.load(std::memory_order_relaxed)) / static_cast<double>(count) : 0.0;
}

int FillTimes::PercentileMicroseconds(double fraction) const
{
    const std::int64_t count = Count();
    if (count == 0)
        return 0;
    const auto wanted = static_cast<std::int64_t>(static_cast<double>(count) * std::clamp(fraction, 0.0, 1.0));
    std::int64_t seen = 0;
    for (int i = 0; i < kBuckets; ++i) {
        seen += buckets_[static_cast<std::size_t>(i)].load(std::memory_order_relaxed);
        if (seen >= std::max<std::int64_t>(wanted, 1))
            return i;
    }
    return kBuckets - 1;
}
