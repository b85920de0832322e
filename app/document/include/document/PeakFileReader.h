// Reading a peak file: the header checked against the file's real size, the
// level chosen for a zoom, and one maximum/minimum pair per channel and
// column. Works on an image in memory or on an open file alike.
#pragma once

#include "document/PeakFormat.h"
#include "win32/types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using PeakImage = std::vector<std::uint8_t>;

// Random access to the bytes of one peak file.
class PeakByteSource {
public:
    virtual ~PeakByteSource() = default;
    virtual std::int64_t Size() const = 0;
    // False when fewer than count bytes exist at offset or reading fails.
    virtual bool ReadAt(std::int64_t offset, void* buffer, std::size_t count) = 0;
};

// A shared image: a reader keeps it alive even when the cache replaces it.
class PeakMemorySource final : public PeakByteSource {
public:
    explicit PeakMemorySource(std::shared_ptr<const PeakImage> image) : image_(std::move(image)) {}
    std::int64_t Size() const override { return image_ ? static_cast<std::int64_t>(image_->size()) : 0; }
    bool ReadAt(std::int64_t offset, void* buffer, std::size_t count) override;

private:
    std::shared_ptr<const PeakImage> image_;
};

// A peak file on disk, read through an 8192-byte window.
class PeakDiskSource final : public PeakByteSource {
public:
    PeakDiskSource() = default;
    ~PeakDiskSource() override;
    PeakDiskSource(const PeakDiskSource&) = delete;
    PeakDiskSource& operator=(const PeakDiskSource&) = delete;

    bool Open(LPCSTR path);
    std::int64_t Size() const override { return size_; }
    bool ReadAt(std::int64_t offset, void* buffer, std::size_t count) override;

private:
    HANDLE file_ = nullptr;
    std::int64_t size_ = 0;
    std::int64_t windowStart_ = 0;
    std::size_t windowFill_ = 0;
    std::uint8_t window_[8192];
};

struct PeakFileHeader {
    DWORD timeLow = 0;
    DWORD timeHigh = 0;
    int levelCount = 0;
    std::int64_t largestBlock = 0;
    std::int64_t smallestBlock = 0;
    int bits = 0;
    int channels = 0;
    std::int16_t overallMax = 0;
    std::int16_t overallMin = 0;
    std::uint64_t offsets[kPeakMaxLevels] = {};
    std::uint64_t counts[kPeakMaxLevels] = {};
};

// Reads and checks the header: the magic, 1 to 4 levels whose blocks agree,
// 1 or 2 channels, and every level block (its count and entries) inside the
// file. False for anything else, so no later read leaves the file.
bool ReadPeakFileHeader(PeakByteSource& source, PeakFileHeader* header);

// One pass over the columns of a view from a checked header.
class PeakColumnReader {
public:
    // Chooses the level for the frames per column (at least the smallest
    // block) and stands at the entry of the first frame.
    void Begin(PeakByteSource* source, const PeakFileHeader& header, std::int64_t framesPerColumn,
               std::int64_t firstFrame);

    // The next column: maxima and minima over its entries (a mono file
    // copies left into right). A column past the last entry gives -32768 and
    // 32767; a failed read gives 0 for every value.
    void Next(int* maxLeft, int* minLeft, int* maxRight, int* minRight);

    std::int64_t Block() const { return block_; }
    int LevelIndex() const { return level_; }
    std::int64_t EntriesPerColumn() const { return entriesPerColumn_; }

private:
    PeakByteSource* source_ = nullptr;
    int channels_ = 1;
    int level_ = 0;
    std::int64_t block_ = kPeakSmallestBlock;
    std::int64_t entriesPerColumn_ = 0;
    std::int64_t nextEntry_ = 0;
    std::int64_t count_ = 0;
    std::uint64_t entriesOffset_ = 0;
};
