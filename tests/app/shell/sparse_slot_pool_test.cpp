// The slot pool: records by key, blocks only while a slot of theirs is used.
#include "shell/SparseSlotPool.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using Record = std::array<unsigned char, 295>;

Record Filled(unsigned char value)
{
    Record r;
    r.fill(value);
    return r;
}

TEST(SparseSlotPool, AKeyTakesTheFirstFreeSlotAndItsBlockOnlyWhileUsed)
{
    SparseSlotPool pool;
    ASSERT_EQ(pool.Init(256, 32, 295, 0xFFFF), 1);
    EXPECT_EQ(pool.AllocatedBlocks(), 0);
    const Record a = Filled(7);
    ASSERT_EQ(pool.Set(255, a.data()), 1);
    EXPECT_EQ(pool.AllocatedBlocks(), 1) << "key 255 lives in slot 0, in the first block";
    ASSERT_NE(pool.Get(255), nullptr);
    EXPECT_EQ(std::memcmp(pool.Get(255), a.data(), a.size()), 0);
    EXPECT_EQ(pool.FindFreeSlot(), 1);
    EXPECT_EQ(pool.Count(-1, -1), 1);
    EXPECT_EQ(pool.Count(10, 10), 0);
    EXPECT_EQ(pool.Count(200, 256), 1);
    ASSERT_EQ(pool.Set(255, nullptr), 1);
    EXPECT_EQ(pool.Get(255), nullptr);
    EXPECT_EQ(pool.AllocatedBlocks(), 0) << "its last slot gone, the block goes";
    EXPECT_EQ(pool.Count(-1, -1), 0);
}

TEST(SparseSlotPool, RecordsStayApartAndAFullPoolRefusesANewKey)
{
    SparseSlotPool pool;
    ASSERT_EQ(pool.Init(40, 32, 295, 0), 1);
    for (int key = 0; key < 40; ++key)
        ASSERT_EQ(pool.Set(key, Filled(static_cast<unsigned char>(key)).data()), 1);
    EXPECT_EQ(pool.AllocatedBlocks(), 2);
    EXPECT_EQ(pool.FindFreeSlot(), -1);
    for (int key = 0; key < 40; ++key)
        EXPECT_EQ(static_cast<unsigned char*>(pool.Get(key))[294], key) << key;
    // Overwriting keeps the slot; a freed slot is taken again first.
    ASSERT_EQ(pool.Set(3, Filled(99).data()), 1);
    EXPECT_EQ(pool.Count(-1, -1), 40);
    ASSERT_EQ(pool.Set(5, nullptr), 1);
    EXPECT_EQ(pool.FindFreeSlot(), 5);
    EXPECT_EQ(pool.AllocatedBlocks(), 2) << "other slots of the block are in use";
    EXPECT_EQ(pool.Set(40, Filled(1).data()), 0) << "out of range";
    EXPECT_EQ(pool.Get(-1), nullptr);
    pool.Reset();
    EXPECT_EQ(pool.Get(0), nullptr);
    EXPECT_EQ(pool.Tag(), 0xFFFF);
    EXPECT_EQ(pool.Init(40000, 32, 10, 0), 0) << "slot numbers are 16-bit";
}

} // namespace
