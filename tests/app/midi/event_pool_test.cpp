#include "midi/EventBlockPool.h"
#include "midi/NameList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
uint16_t U16(const std::vector<uint8_t>& b, int at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
int32_t I32(const std::vector<uint8_t>& b, int at)
{
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
} // namespace

TEST(EventBlockPool, EmptyBlockHeaderIsLaidOutAsStored)
{
    EventBlockPool pool;
    pool.Create();
    ASSERT_EQ(pool.BlockCount(), 1);
    const auto& block = pool.Block(0);
    EXPECT_EQ(I32(block, 0), 300);
    EXPECT_EQ(I32(block, 12), 26);
    EXPECT_EQ(I32(block, 16), 1024);
    EXPECT_EQ(U16(block, 20), 1024);
    EXPECT_EQ(U16(block, 22), 0);
    EXPECT_EQ(U16(block, 24), 0);
}

TEST(EventBlockPool, SlotsRoundTo16BytesPlusHeader)
{
    const struct {
        int length;
        int slot;
    } cases[] = {{0, 20}, {15, 20}, {16, 36}, {31, 36}, {32, 52}};
    for (const auto& c : cases) {
        EventBlockPool pool;
        pool.Create();
        std::string data(c.length, 'x');
        ASSERT_EQ(pool.Store(data.data(), c.length), 0);
        const auto& block = pool.Block(0);
        EXPECT_EQ(U16(block, 26), c.slot) << c.length;
        EXPECT_EQ(U16(block, 28), c.length);
        EXPECT_EQ(I32(block, 12), 26 + c.slot);
    }
}

TEST(EventBlockPool, ItemsNumberAcrossBlocksAndGrowBlocks)
{
    EventBlockPool pool;
    pool.Create();
    for (int i = 0; i < 300; ++i) {
        const std::string text = "item" + std::to_string(i);
        ASSERT_EQ(pool.Store(text.c_str(), static_cast<int>(text.size()) + 1), i);
    }
    // 300 slots of 20 bytes do not fit 1024 bytes: the block grew in steps of 1024.
    EXPECT_EQ(I32(pool.Block(0), 16) % 1024, 0);
    EXPECT_GT(I32(pool.Block(0), 16), I32(pool.Block(0), 12));
    EXPECT_EQ(pool.Store("next", 5), 300);
    EXPECT_EQ(pool.BlockCount(), 2);
    int length = 0;
    EXPECT_STREQ(reinterpret_cast<const char*>(pool.Find(137, &length)), "item137");
    EXPECT_EQ(length, 8);
    EXPECT_STREQ(reinterpret_cast<const char*>(pool.Find(300, &length)), "next");
    EXPECT_EQ(pool.Find(600, &length), nullptr);
    // The first block's link points at the second.
    const uint8_t* next = nullptr;
    std::memcpy(&next, pool.Block(0).data() + 4, sizeof next);
    EXPECT_EQ(next, pool.Block(1).data());
}

TEST(EventBlockPool, FreedSlotsAreReusedAndEnlargedInPlace)
{
    EventBlockPool pool;
    pool.Create();
    ASSERT_EQ(pool.Store("aaaaaaaaaaaaaaaaaaaa", 21), 0);
    ASSERT_EQ(pool.Store("b", 2), 1);
    pool.Free(0);
    pool.Free(0); // a second free does not lower the count again
    EXPECT_EQ(U16(pool.Block(0), 24), 1);
    EXPECT_EQ(pool.Find(0, nullptr), nullptr);
    EXPECT_EQ(pool.Store("c", 2), 0);

    // Item 1's slot (20 bytes) is too small for 40: it grows, item 1 after it moves up.
    ASSERT_TRUE(pool.Replace(1, std::string(40, 'z').c_str(), 40));
    ASSERT_EQ(pool.Store("tail", 5), 2);
    int length = 0;
    const uint8_t* data = pool.Find(1, &length);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(length, 40);
    EXPECT_EQ(data[39], 'z');
    EXPECT_STREQ(reinterpret_cast<const char*>(pool.Find(2, nullptr)), "tail");
    char out[8] = {};
    EXPECT_EQ(pool.Copy(2, out, 3), 3);
    EXPECT_EQ(std::string(out), "tai");
    EXPECT_EQ(pool.Copy(299, out, 3), 0);
}

TEST(NameList, KeepsOrderReplacesAndFindsByMode)
{
    NameList list;
    for (int bank : {9, 3, 5})
        list.Add({10, static_cast<int16_t>(bank), bank, "n10b" + std::to_string(bank)});
    list.Add({5, 3, 0, "five"});
    list.Add({20, 3, 0, "twenty"});
    list.Add({10, 5, 55, "replaced"});
    ASSERT_EQ(list.entries().size(), 5u);
    EXPECT_EQ(list.entries()[0].name, "five");
    EXPECT_EQ(list.entries()[1].bank, 3);
    EXPECT_EQ(list.entries()[2].name, "replaced");

    const struct {
        int number;
        uint32_t bankSpec;
        NameList::FindMode mode;
        const char* expected; // null: none
    } cases[] = {
        {10, 5, NameList::kExact, "replaced"},
        {11, 0, NameList::kExact, nullptr},
        {12, 3, NameList::kExactOrLower, "n10b3"},
        {12, 3, NameList::kExactOrHigher, "twenty"},
        {0, 9, NameList::kFirstInBank, "n10b9"},
        {10, 3, NameList::kLastLower, "five"},
        {10, 0x00090006, NameList::kExact, "n10b9"},
        {10, 0x00090003, NameList::kExact, "n10b3"},
        {4, 3, NameList::kExactOrLower, nullptr},
    };
    for (const auto& c : cases) {
        NameListEntry out;
        const NameListEntry* found = list.Find(c.number, c.bankSpec, &out, c.mode);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr) << c.number;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.number << " " << c.bankSpec;
        EXPECT_EQ(out.name, c.expected);
    }
    const NameListEntry* first = list.Find(0, 3, nullptr, NameList::kFirstInBank);
    EXPECT_EQ(list.FindNext(first, 3, nullptr)->name, "n10b3");
}
