#include "DsdSlot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

void Jitter(std::mt19937& random)
{
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 200));
}

// Blocks through a ring shorter than the stream, with every party at its own
// pace: each block reaches each party once, in order, never overwritten early.
TEST(DsdSlotRing, OneProducerSeveralConsumersKeepTheOrder)
{
    const int parties = 3, blocks = 300;
    vxdsd::DSDSlotRing ring(3, sizeof(int), parties);
    std::vector<std::vector<int>> seen(parties);
    std::vector<std::thread> consumers;
    for (int k = 0; k < parties; ++k)
        consumers.emplace_back([&, k] {
            std::mt19937 random(static_cast<unsigned>(k));
            for (std::int64_t n = 0;; ++n) {
                vxdsd::DSDSlot& slot = ring[n];
                const int fill = slot.Take(k);
                if (fill > 0) {
                    int value = 0;
                    std::memcpy(&value, slot.Data(), sizeof value);
                    seen[static_cast<std::size_t>(k)].push_back(value);
                }
                Jitter(random);
                slot.Release(k);
                if (fill <= 0)
                    return;
            }
        });
    std::mt19937 random(99);
    for (int n = 0; n <= blocks; ++n) {
        vxdsd::DSDSlot& slot = ring[n];
        slot.ReserveForAll();
        std::memcpy(slot.Data(), &n, sizeof n);
        slot.PublishToAll(n < blocks ? static_cast<int>(sizeof n) : 0);
        Jitter(random);
    }
    for (std::thread& t : consumers)
        t.join();
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(blocks));
        for (int n = 0; n < blocks; ++n)
            ASSERT_EQ(s[static_cast<std::size_t>(n)], n);
    }
}

TEST(DsdSlotRing, SeveralProducersOneConsumerGetWholeSlots)
{
    const int parties = 3, blocks = 300;
    vxdsd::DSDSlotRing ring(2, parties, parties);
    std::vector<std::thread> producers;
    for (int k = 0; k < parties; ++k)
        producers.emplace_back([&, k] {
            std::mt19937 random(static_cast<unsigned>(k + 10));
            for (int n = 0; n <= blocks; ++n) {
                vxdsd::DSDSlot& slot = ring[n];
                slot.Reserve(k);
                slot.Data()[k] = static_cast<unsigned char>(n + k);
                Jitter(random);
                slot.Publish(k, n < blocks ? parties : 0);
            }
        });
    int taken = 0;
    for (std::int64_t n = 0;; ++n) {
        vxdsd::DSDSlot& slot = ring[n];
        const int fill = slot.TakeAll();
        if (fill <= 0) {
            slot.ReleaseAll();
            break;
        }
        for (int k = 0; k < parties; ++k)
            ASSERT_EQ(slot.Data()[k], static_cast<unsigned char>(n + k)) << "block " << n << " party " << k;
        ++taken;
        slot.ReleaseAll();
    }
    for (std::thread& t : producers)
        t.join();
    EXPECT_EQ(taken, blocks);
}

} // namespace
