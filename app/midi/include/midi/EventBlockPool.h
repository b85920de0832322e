// A pool of variable-length event payloads in linked blocks of slots; an
// event names its payload by a 16-bit item number (block x 300 + slot).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

inline constexpr uint16_t kNoPoolItem = 0xFFFF;

class EventBlockPool {
public:
    static constexpr int kItemsPerBlock = 300;
    static constexpr int kBlockBytes = 1024;
    static constexpr int kHeaderBytes = 26;
    // The slot a payload of length bytes gets: 4 bytes of header, 16-byte rounding.
    static int SlotSizeFor(int length) { return length / 16 * 16 + 20; }

    // One empty block when the pool has none.
    void Create();
    // A copy of the data as a new item; kNoPoolItem when no block can be had.
    uint16_t Store(const void* data, int length);
    // The item's bytes and length; null for a free slot or an item past the chain.
    const uint8_t* Find(uint16_t item, int* length) const;
    int Copy(uint16_t item, void* out, int maxLength) const;
    // New data in the item's slot (enlarged in place when too small); no data frees it.
    bool Replace(uint16_t item, const void* data, int length);
    void Free(uint16_t item);
    void FreeAll();
    // A new item with the item's contents, read up to maxLength bytes.
    uint16_t Duplicate(uint16_t item, int maxLength);

    int BlockCount() const { return static_cast<int>(blocks_.size()); }
    // A block's bytes as laid out: header then slots.
    const std::vector<uint8_t>& Block(int index) const { return blocks_[index]; }
    bool Empty() const { return blocks_.empty(); }

private:
    std::vector<uint8_t>* AppendBlock();
    // Byte position of a slot within a block; -1 past its slots.
    static int SlotPosition(const std::vector<uint8_t>& block, int slot);
    static void Grow(std::vector<uint8_t>& block, int needed);
    // Enlarges a slot by extra bytes, moving what follows up.
    static void Enlarge(std::vector<uint8_t>& block, int position, int extra);
    void Relink();

    std::vector<std::vector<uint8_t>> blocks_;
};
