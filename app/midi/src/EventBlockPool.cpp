#include "midi/EventBlockPool.h"

#include <algorithm>
#include <cstring>

namespace {
uint16_t U16(const std::vector<uint8_t>& b, int at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
void SetU16(std::vector<uint8_t>& b, int at, int value)
{
    b[at] = static_cast<uint8_t>(value);
    b[at + 1] = static_cast<uint8_t>(value >> 8);
}
int32_t I32(const std::vector<uint8_t>& b, int at)
{
    int32_t value;
    std::memcpy(&value, b.data() + at, 4);
    return value;
}
void SetI32(std::vector<uint8_t>& b, int at, int32_t value)
{
    std::memcpy(b.data() + at, &value, 4);
}
constexpr int kUsed = 12, kAllocated = 16, kGrowth = 20, kSlots = 22, kHeld = 24;
} // namespace

void EventBlockPool::Create()
{
    if (blocks_.empty())
        AppendBlock();
}

std::vector<uint8_t>* EventBlockPool::AppendBlock()
{
    std::vector<uint8_t> block(kBlockBytes, 0);
    SetI32(block, 0, kItemsPerBlock);
    SetI32(block, kUsed, kHeaderBytes);
    SetI32(block, kAllocated, kBlockBytes);
    SetU16(block, kGrowth, kBlockBytes);
    blocks_.push_back(std::move(block));
    Relink();
    return &blocks_.back();
}

void EventBlockPool::Relink()
{
    for (size_t i = 0; i < blocks_.size(); ++i) {
        const uint8_t* next = i + 1 < blocks_.size() ? blocks_[i + 1].data() : nullptr;
        std::memcpy(blocks_[i].data() + 4, &next, sizeof next);
    }
}

int EventBlockPool::SlotPosition(const std::vector<uint8_t>& block, int slot)
{
    if (slot >= U16(block, kSlots))
        return -1;
    int position = kHeaderBytes;
    for (int i = 0; i < slot; ++i)
        position += U16(block, position);
    return position;
}

void EventBlockPool::Grow(std::vector<uint8_t>& block, int needed)
{
    const int allocated = I32(block, kAllocated);
    if (needed <= allocated)
        return;
    const int granularity = std::max<int>(1, U16(block, kGrowth));
    const int size = (needed / granularity + 1) * granularity;
    block.resize(size, 0);
    SetI32(block, kAllocated, size);
}

void EventBlockPool::Enlarge(std::vector<uint8_t>& block, int position, int extra)
{
    const int used = I32(block, kUsed);
    Grow(block, used + extra);
    const int size = U16(block, position);
    std::memmove(block.data() + position + size + extra, block.data() + position + size, used - position - size);
    std::memset(block.data() + position + size, 0, extra);
    SetU16(block, position, size + extra);
    SetI32(block, kUsed, used + extra);
}

uint16_t EventBlockPool::Store(const void* data, int length)
{
    if (length < 0 || length > 0xFFFF - 20)
        return kNoPoolItem;
    size_t index = 0;
    while (index < blocks_.size() && U16(blocks_[index], kSlots) == kItemsPerBlock &&
           static_cast<int16_t>(U16(blocks_[index], kHeld)) == kItemsPerBlock)
        ++index;
    if (static_cast<int>(index) * kItemsPerBlock + kItemsPerBlock > 0xFFFF)
        return kNoPoolItem;
    if (index == blocks_.size())
        AppendBlock();
    std::vector<uint8_t>& block = blocks_[index];
    const int slots = U16(block, kSlots);
    const int held = static_cast<int16_t>(U16(block, kHeld));
    const int slotSize = SlotSizeFor(length);
    int slot = -1, position = -1;
    if (held == slots) {
        const int used = I32(block, kUsed);
        Grow(block, used + slotSize);
        position = used;
        slot = slots;
        SetU16(block, position, slotSize);
        SetI32(block, kUsed, used + slotSize);
        SetU16(block, kSlots, slots + 1);
    } else {
        int firstFree = -1, firstFreePosition = -1, at = kHeaderBytes;
        for (int i = 0; i < slots; ++i) {
            const int size = U16(block, at);
            if (U16(block, at + 2) == 0) {
                if (firstFree < 0) {
                    firstFree = i;
                    firstFreePosition = at;
                }
                if (size - 4 >= length) {
                    slot = i;
                    position = at;
                    break;
                }
            }
            at += size;
        }
        if (slot < 0) {
            slot = firstFree;
            position = firstFreePosition;
            Enlarge(block, position, slotSize - U16(block, position));
        }
    }
    SetU16(block, position + 2, length);
    if (length > 0)
        std::memcpy(block.data() + position + 4, data, length);
    SetU16(block, kHeld, static_cast<int16_t>(U16(block, kHeld)) + 1);
    return static_cast<uint16_t>(index * kItemsPerBlock + slot);
}

const uint8_t* EventBlockPool::Find(uint16_t item, int* length) const
{
    const size_t index = item / kItemsPerBlock;
    if (index >= blocks_.size())
        return nullptr;
    const std::vector<uint8_t>& block = blocks_[index];
    const int position = SlotPosition(block, item % kItemsPerBlock);
    if (position < 0 || U16(block, position + 2) == 0)
        return nullptr;
    if (length)
        *length = U16(block, position + 2);
    return block.data() + position + 4;
}

int EventBlockPool::Copy(uint16_t item, void* out, int maxLength) const
{
    int length = 0;
    const uint8_t* data = Find(item, &length);
    if (!data)
        return 0;
    const int n = std::min(length, maxLength);
    std::memcpy(out, data, n);
    return n;
}

bool EventBlockPool::Replace(uint16_t item, const void* data, int length)
{
    if (!data) {
        Free(item);
        return true;
    }
    const size_t index = item / kItemsPerBlock;
    if (index >= blocks_.size() || length < 0 || length > 0xFFFF - 20)
        return false;
    std::vector<uint8_t>& block = blocks_[index];
    const int position = SlotPosition(block, item % kItemsPerBlock);
    if (position < 0)
        return false;
    const int size = U16(block, position);
    if (size - 4 < length)
        Enlarge(block, position, SlotSizeFor(length) - size);
    if (U16(block, position + 2) == 0)
        SetU16(block, kHeld, static_cast<int16_t>(U16(block, kHeld)) + 1);
    SetU16(block, position + 2, length);
    std::memcpy(block.data() + position + 4, data, length);
    return true;
}

void EventBlockPool::Free(uint16_t item)
{
    const size_t index = item / kItemsPerBlock;
    if (index >= blocks_.size())
        return;
    std::vector<uint8_t>& block = blocks_[index];
    const int position = SlotPosition(block, item % kItemsPerBlock);
    if (position < 0 || U16(block, position + 2) == 0)
        return;
    SetU16(block, position + 2, 0);
    SetU16(block, kHeld, static_cast<int16_t>(U16(block, kHeld)) - 1);
}

void EventBlockPool::FreeAll()
{
    blocks_.clear();
}

uint16_t EventBlockPool::Duplicate(uint16_t item, int maxLength)
{
    std::vector<uint8_t> copy(maxLength);
    const int n = Copy(item, copy.data(), maxLength);
    if (n == 0)
        return kNoPoolItem;
    return Store(copy.data(), n);
}
