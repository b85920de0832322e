// The input ring between the driver's thread and a worker: slots come out in
// order a group at a time, a full ring drops what the driver delivers, and
// the data event follows whether a group is waiting.
#include "playbackdevices/AsioInputRing.h"

#include "win32/files.h"
#include "win32/sync.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kFrames = 4;

bool Signalled(HANDLE event)
{
    return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

// One driver buffer pair of float samples: left n + i, right -(n + i).
struct DriverBuffers {
    std::vector<float> left = std::vector<float>(kFrames);
    std::vector<float> right = std::vector<float>(kFrames);
    explicit DriverBuffers(int n)
    {
        for (int i = 0; i < kFrames; ++i) {
            left[static_cast<std::size_t>(i)] = static_cast<float>(n + i) / 64.0f;
            right[static_cast<std::size_t>(i)] = -static_cast<float>(n + i) / 64.0f;
        }
    }
};

} // namespace

TEST(AsioInputRingTest, GroupsComeOutInOrderAndAFullRingDrops)
{
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CAsioInputRing ring;
    EXPECT_FALSE(ring.Allocate(5, 2, kFrames * 8, kFrames, event)) << "slots must be whole groups";
    ASSERT_TRUE(ring.Allocate(4, 2, kFrames * 8, kFrames, event));
    EXPECT_FALSE(ring.Allocate(4, 2, kFrames * 8, kFrames, event)) << "storage exists";
    std::vector<float> group(2 * 2 * kFrames, 0.0f);
    EXPECT_FALSE(ring.Take(group.data()));

    for (int n = 0; n < 5; ++n) {
        DriverBuffers buffers(n * kFrames);
        const float* slot = ring.Put(buffers.left.data(), buffers.right.data(), ASIOSTFloat32LSB, nullptr);
        EXPECT_EQ(slot != nullptr, n < 4) << "buffer " << n;
        EXPECT_EQ(Signalled(event), n >= 1) << "a group waits from the second buffer on";
    }
    EXPECT_EQ(ring.GetDroppedCount(), 1);
    for (int g = 0; g < 2; ++g) {
        ASSERT_TRUE(ring.Take(group.data()));
        for (int i = 0; i < 2 * kFrames; ++i) {
            const float expected = static_cast<float>(g * 2 * kFrames + i) / 64.0f;
            ASSERT_EQ(group[2 * static_cast<std::size_t>(i)], expected) << "group " << g << " frame " << i;
            ASSERT_EQ(group[2 * static_cast<std::size_t>(i) + 1], -expected);
        }
    }
    EXPECT_FALSE(Signalled(event));
    EXPECT_FALSE(ring.Take(group.data()));
    int slots = 0;
    int threshold = 0;
    int read = 0;
    int written = 0;
    ring.GetState(&slots, &threshold, &read, &written);
    EXPECT_EQ(slots, 4);
    EXPECT_EQ(threshold, 2);
    EXPECT_EQ(read, 4);
    EXPECT_EQ(written, 4);
    ring.Release();
    DriverBuffers buffers(0);
    EXPECT_EQ(ring.Put(buffers.left.data(), buffers.right.data(), ASIOSTFloat32LSB, nullptr), nullptr);
    CloseHandle(event);
}

TEST(AsioInputRingTest, AOneBitRingHandsOutSingleSlotsOfRawBytes)
{
    // Native MSB-first one-bit buffers of 2 bytes a channel; the slot holds both.
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CAsioInputRing ring;
    ASSERT_TRUE(ring.Allocate(4, 2, 4, 2, event, 1));
    unsigned char left[] = {0x80, 0x01};
    unsigned char right[] = {0xF0, 0x0F};
    ASSERT_NE(ring.Put(left, right, ASIOSTDSDInt8MSB1, nullptr), nullptr);
    EXPECT_TRUE(Signalled(event)) << "one slot is enough";
    unsigned char out[4] = {};
    ASSERT_TRUE(ring.Take(out));
    // Per byte of a channel: left, then right, first sample in the low bit.
    EXPECT_EQ(out[0], 0x01);
    EXPECT_EQ(out[1], 0x0F);
    EXPECT_EQ(out[2], 0x80);
    EXPECT_EQ(out[3], 0xF0);
    EXPECT_FALSE(Signalled(event));
    EXPECT_FALSE(ring.Take(out));
    CloseHandle(event);
}
