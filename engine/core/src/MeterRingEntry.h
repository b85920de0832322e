// The worker thread writes ring entries while the user-interface thread reads
// them without a lock. Entries and the written count go through atomics, so a
// reader sees whole floats and every entry that `written` already counts.
#pragma once

#include <atomic>
#include <cstdint>

#include "VxWaveCore/TransportBase.h"

inline void StoreMeterEntry(QVTFLOATMETER* entry, float left, float right)
{
    std::atomic_ref<float>(entry->left).store(left, std::memory_order_relaxed);
    std::atomic_ref<float>(entry->right).store(right, std::memory_order_relaxed);
}

inline QVTFLOATMETER LoadMeterEntry(QVTFLOATMETER* entry)
{
    return {std::atomic_ref<float>(entry->left).load(std::memory_order_relaxed),
            std::atomic_ref<float>(entry->right).load(std::memory_order_relaxed)};
}

inline void PublishMeterWritten(TRANSSTRUCT* ring, std::int32_t written)
{
    std::atomic_ref<std::int32_t>(ring->written).store(written, std::memory_order_release);
}

inline std::int32_t ReadMeterWritten(TRANSSTRUCT* ring)
{
    return std::atomic_ref<std::int32_t>(ring->written).load(std::memory_order_acquire);
}
