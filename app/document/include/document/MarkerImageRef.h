// A marker's picture: one byte block shared by every copy of the marker that
// holds it (copies of a marker array never duplicate the bytes).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class CMarkerImageRef {
public:
    CMarkerImageRef() = default;

    // Drops the held picture and shares the other's; an empty other leaves this empty.
    void Assign(const CMarkerImageRef& other) { block_ = other.block_; }
    // Drops the held picture and holds a copy of the bytes; empty for null bytes or size 0.
    void SetBytes(const void* bytes, std::size_t size);
    // The bytes and their size; null and 0 when empty.
    const unsigned char* GetData(std::size_t* size) const;

    bool IsEmpty() const { return !block_; }
    // Holders of the same block, this one included; 0 when empty.
    long ShareCount() const { return block_ ? block_.use_count() : 0; }

private:
    std::shared_ptr<const std::vector<unsigned char>> block_;
};
