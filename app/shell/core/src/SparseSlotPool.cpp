#include "shell/SparseSlotPool.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMostSlots = 32767; // slot numbers are 16-bit, -1 for none

} // namespace

void SparseSlotPool::Reset()
{
    Free();
    tag_ = 0xFFFF;
}

int SparseSlotPool::Init(int capacity, int blockSize, int recordSize, std::uint16_t tag)
{
    Free();
    if (capacity <= 0 || capacity > kMostSlots || blockSize <= 0 || recordSize <= 0)
        return 0;
    capacity_ = capacity;
    blockSize_ = blockSize;
    recordSize_ = recordSize;
    tag_ = tag;
    blocks_.resize(static_cast<std::size_t>((capacity + blockSize - 1) / blockSize));
    keyIndex_.assign(static_cast<std::size_t>(capacity), -1);
    slotUsed_.assign(static_cast<std::size_t>(capacity), 0);
    return 1;
}

void SparseSlotPool::Free()
{
    blocks_.clear();
    keyIndex_.clear();
    slotUsed_.clear();
    capacity_ = blockSize_ = recordSize_ = used_ = 0;
}

void* SparseSlotPool::Get(int key)
{
    if (key < 0 || key >= capacity_)
        return nullptr;
    const int slot = keyIndex_[static_cast<std::size_t>(key)];
    if (slot < 0)
        return nullptr;
    return blocks_[static_cast<std::size_t>(slot / blockSize_)].get() +
           static_cast<std::size_t>(recordSize_) * static_cast<std::size_t>(slot % blockSize_);
}

int SparseSlotPool::Count(int from, int to) const
{
    if (from == -1 && to == -1)
        return used_;
    int count = 0;
    for (int key = std::max(from, 0); key < to && key < capacity_; ++key)
        count += keyIndex_[static_cast<std::size_t>(key)] >= 0;
    return count;
}

int SparseSlotPool::FindFreeSlot() const
{
    for (int slot = 0; slot < capacity_; ++slot)
        if (!slotUsed_[static_cast<std::size_t>(slot)])
            return slot;
    return -1;
}

int SparseSlotPool::Set(int key, const void* record)
{
    if (key < 0 || key >= capacity_)
        return 0;
    std::int16_t& slot = keyIndex_[static_cast<std::size_t>(key)];
    if (!record) {
        if (slot < 0)
            return 1;
        const int block = slot / blockSize_;
        slotUsed_[static_cast<std::size_t>(slot)] = 0;
        slot = -1;
        --used_;
        bool inUse = false;
        for (int s = block * blockSize_; s < std::min(capacity_, (block + 1) * blockSize_) && !inUse; ++s)
            inUse = slotUsed_[static_cast<std::size_t>(s)] != 0;
        if (!inUse)
            blocks_[static_cast<std::size_t>(block)].reset();
        return 1;
    }
    if (slot < 0) {
        const int free = FindFreeSlot();
        if (free < 0)
            return 0;
        auto& block = blocks_[static_cast<std::size_t>(free / blockSize_)];
        if (!block)
            block = std::make_unique<unsigned char[]>(static_cast<std::size_t>(blockSize_) *
                                                      static_cast<std::size_t>(recordSize_));
        slotUsed_[static_cast<std::size_t>(free)] = 1;
        slot = static_cast<std::int16_t>(free);
        ++used_;
    }
    std::memcpy(Get(key), record, static_cast<std::size_t>(recordSize_));
    return 1;
}

int SparseSlotPool::AllocatedBlocks() const
{
    int count = 0;
    for (const auto& block : blocks_)
        count += block != nullptr;
    return count;
}
