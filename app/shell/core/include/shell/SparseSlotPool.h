// A table of up to `capacity` keyed records of one size, kept in blocks of
// slots that exist only while one of their slots holds a record.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class SparseSlotPool {
public:
    SparseSlotPool() = default;
    ~SparseSlotPool() = default;
    SparseSlotPool(const SparseSlotPool&) = delete;
    SparseSlotPool& operator=(const SparseSlotPool&) = delete;

    // No storage; the tag is 0xFFFF.
    void Reset();
    // Capacity keys and slots (at most 32767), blockSize slots a block,
    // recordSize bytes a record; every key without a record. 1 done, 0 for
    // sizes it cannot hold.
    int Init(int capacity, int blockSize, int recordSize, std::uint16_t tag);
    // Every block and the tables let go.
    void Free();
    // The key's record, null for a key out of range or without one.
    void* Get(int key);
    // Keys with a record: all of them for (-1, -1), else those in [from, to).
    int Count(int from, int to) const;
    // The first slot not in use, -1 when all are.
    int FindFreeSlot() const;
    // Copies the record in (the key takes a slot first when it has none);
    // null removes the key's record, and a block none of whose slots is
    // used any more goes. 1 done, 0 for a key out of range or a full pool.
    int Set(int key, const void* record);

    std::uint16_t Tag() const { return tag_; }
    // Blocks that hold storage now.
    int AllocatedBlocks() const;

private:
    int capacity_ = 0;
    int blockSize_ = 0;
    int recordSize_ = 0;
    int used_ = 0;
    std::uint16_t tag_ = 0xFFFF;
    std::vector<std::unique_ptr<unsigned char[]>> blocks_;
    std::vector<std::int16_t> keyIndex_; // -1: no record
    std::vector<unsigned char> slotUsed_;
};
