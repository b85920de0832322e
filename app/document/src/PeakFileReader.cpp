#include "document/PeakFileReader.h"

#include "win32/files.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint16_t U16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t U64(const std::uint8_t* p)
{
    return static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
}

} // namespace

bool PeakMemorySource::ReadAt(std::int64_t offset, void* buffer, std::size_t count)
{
    if (!image_ || offset < 0 || static_cast<std::uint64_t>(offset) > image_->size() ||
        count > image_->size() - static_cast<std::size_t>(offset))
        return false;
    std::memcpy(buffer, image_->data() + offset, count);
    return true;
}

PeakDiskSource::~PeakDiskSource()
{
    if (file_)
        CloseHandle(file_);
}

bool PeakDiskSource::Open(LPCSTR path)
{
    file_ = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE || !file_) {
        file_ = nullptr;
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file_, &size)) {
        CloseHandle(file_);
        file_ = nullptr;
        return false;
    }
    size_ = size.QuadPart;
    return true;
}

bool PeakDiskSource::ReadAt(std::int64_t offset, void* buffer, std::size_t count)
{
    if (!file_ || offset < 0 || offset > size_ || static_cast<std::int64_t>(count) > size_ - offset)
        return false;
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (count > 0) {
        const bool inWindow = offset >= windowStart_ && offset < windowStart_ + static_cast<std::int64_t>(windowFill_);
        if (!inWindow) {
            LARGE_INTEGER to{};
            to.QuadPart = offset;
            DWORD got = 0;
            windowFill_ = 0;
            if (!SetFilePointerEx(file_, to, nullptr, FILE_BEGIN) ||
                !ReadFile(file_, window_, sizeof(window_), &got, nullptr) || got == 0)
                return false;
            windowStart_ = offset;
            windowFill_ = got;
        }
        const std::size_t at = static_cast<std::size_t>(offset - windowStart_);
        const std::size_t take = std::min(count, windowFill_ - at);
        std::memcpy(out, window_ + at, take);
        out += take;
        offset += static_cast<std::int64_t>(take);
        count -= take;
    }
    return true;
}

bool ReadPeakFileHeader(PeakByteSource& source, PeakFileHeader* header)
{
    std::uint8_t fixed[kPeakHeaderSize];
    if (!source.ReadAt(0, fixed, sizeof(fixed)) || std::memcmp(fixed, kPeakFileMagic, kPeakMagicSize) != 0)
        return false;
    PeakFileHeader h;
    h.timeLow = U32(fixed + kPeakTimeLowOffset);
    h.timeHigh = U32(fixed + kPeakTimeHighOffset);
    h.levelCount = U16(fixed + kPeakLevelCountOffset);
    h.largestBlock = U32(fixed + 28);
    h.smallestBlock = U32(fixed + 32);
    h.bits = U16(fixed + 36);
    h.channels = U16(fixed + 38);
    h.overallMax = static_cast<std::int16_t>(U16(fixed + kPeakRangeOffset));
    h.overallMin = static_cast<std::int16_t>(U16(fixed + kPeakRangeOffset + 2));
    if (h.levelCount < 1 || h.levelCount > kPeakMaxLevels || h.smallestBlock != kPeakSmallestBlock ||
        h.largestBlock != (std::int64_t{kPeakSmallestBlock} << (2 * (h.levelCount - 1))) ||
        (h.channels != 1 && h.channels != 2))
        return false;

    std::uint8_t table[8 * kPeakMaxLevels];
    if (!source.ReadAt(kPeakHeaderSize, table, 8 * static_cast<std::size_t>(h.levelCount)))
        return false;
    const std::uint64_t size = static_cast<std::uint64_t>(source.Size());
    const std::uint64_t firstBlock = kPeakHeaderSize + 8 * static_cast<std::uint64_t>(h.levelCount);
    const std::uint64_t entrySize = 4 * static_cast<std::uint64_t>(h.channels);
    for (int i = 0; i < h.levelCount; ++i) {
        const std::uint64_t offset = U64(table + 8 * i);
        std::uint8_t count[8];
        if (offset < firstBlock || offset > size || size - offset < 8 ||
            !source.ReadAt(static_cast<std::int64_t>(offset), count, sizeof(count)))
            return false;
        const std::uint64_t entries = U64(count);
        if (entries > (size - offset - 8) / entrySize)
            return false;
        h.offsets[i] = offset;
        h.counts[i] = entries;
    }
    *header = h;
    return true;
}

void PeakColumnReader::Begin(PeakByteSource* source, const PeakFileHeader& header, std::int64_t framesPerColumn,
                             std::int64_t firstFrame)
{
    source_ = source;
    channels_ = header.channels;
    // Never past the coarsest level the file has, so the block always is
    // the one of the level read.
    std::int64_t block = kPeakSmallestBlock;
    int steps = 0;
    while (steps < header.levelCount - 1 && block * 4 <= framesPerColumn) {
        block *= 4;
        ++steps;
    }
    level_ = header.levelCount - 1 - steps;
    block_ = block;
    entriesPerColumn_ = framesPerColumn / block;
    nextEntry_ = firstFrame > 0 ? firstFrame / block : 0;
    count_ = static_cast<std::int64_t>(header.counts[level_]);
    entriesOffset_ = header.offsets[level_] + 8;
}

void PeakColumnReader::Next(int* maxLeft, int* minLeft, int* maxRight, int* minRight)
{
    int lhi = -32768, llo = 32767, rhi = -32768, rlo = 32767;
    const std::int64_t entrySize = 4 * channels_;
    std::int64_t left = std::min(entriesPerColumn_, std::max<std::int64_t>(0, count_ - nextEntry_));
    std::uint8_t buffer[4096];
    while (left > 0) {
        const std::int64_t take = std::min<std::int64_t>(left, sizeof(buffer) / entrySize);
        if (!source_ || !source_->ReadAt(static_cast<std::int64_t>(entriesOffset_) + nextEntry_ * entrySize, buffer,
                                         static_cast<std::size_t>(take * entrySize))) {
            *maxLeft = *minLeft = *maxRight = *minRight = 0;
            nextEntry_ = count_;
            return;
        }
        for (std::int64_t i = 0; i < take; ++i) {
            const std::uint8_t* e = buffer + i * entrySize;
            const int lmax = static_cast<std::int16_t>(U16(e));
            const int lmin = static_cast<std::int16_t>(U16(e + 2));
            const int rmax = channels_ == 2 ? static_cast<std::int16_t>(U16(e + 4)) : lmax;
            const int rmin = channels_ == 2 ? static_cast<std::int16_t>(U16(e + 6)) : lmin;
            lhi = std::max(lhi, lmax);
            llo = std::min(llo, lmin);
            rhi = std::max(rhi, rmax);
            rlo = std::min(rlo, rmin);
        }
        nextEntry_ += take;
        left -= take;
    }
    *maxLeft = lhi;
    *minLeft = llo;
    *maxRight = rhi;
    *minRight = rlo;
}
