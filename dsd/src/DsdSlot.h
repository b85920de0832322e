// The hand-over buffer between two stages of a conversion's threads: per
// party a free flag and a filled flag (each cleared by the wait that sees
// it) and its fill. Block n always travels
// through slot n mod the ring's size, which keeps the stream in order.
#pragma once

#include "AlignedBuffer.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vxdsd {

class DSDSlot {
public:
    DSDSlot(std::size_t capacity, int parties);
    DSDSlot(const DSDSlot&) = delete;
    DSDSlot& operator=(const DSDSlot&) = delete;

    unsigned char* Data() { return m_data.data(); }
    float* Floats() { return reinterpret_cast<float*>(m_data.data()); }

    // One producer, a consumer per party: the producer waits until every
    // party has freed the slot, then publishes to all of them.
    void ReserveForAll();
    void PublishToAll(int fill);
    int Take(int party); // the fill; 0 or less ends the stream
    void Release(int party);

    // A producer per party, one consumer: each producer writes its part.
    void Reserve(int party);
    void Publish(int party, int fill);
    int TakeAll();
    void ReleaseAll();

private:
    void WaitFor(std::vector<char>& flags, int party);
    void WaitForAll(std::vector<char>& flags);

    std::vector<unsigned char, Aligned32<unsigned char>> m_data;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<char> m_free, m_filled;
    int m_fill = 0;
};

class DSDSlotRing {
public:
    DSDSlotRing(int slots, std::size_t capacity, int parties);
    DSDSlot& operator[](std::int64_t block) { return *m_slots[static_cast<std::size_t>(block % Size())]; }
    std::int64_t Size() const { return static_cast<std::int64_t>(m_slots.size()); }

private:
    std::vector<std::unique_ptr<DSDSlot>> m_slots;
};

} // namespace vxdsd
