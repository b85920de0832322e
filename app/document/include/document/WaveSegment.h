// One range of a source file's channel (or silence), the unit the document's
// segment lists are made of.
#pragma once

#include "win32/types.h"

#include <cstdint>
#include <string>

class CAudioFileMemoryCache;

// DSD description carried by a segment; nothing reads it back.
struct WaveSegmentDsdInfo {
    std::int32_t dsdRate = 0;
    std::uint64_t dsdLength = 0;
    std::uint32_t blockSize = 0;
    std::uint32_t channelCount = 0;
    std::int32_t formatCode = 1;
    std::string text;
};

// One range of a source file's channel, or silence when the path is empty.
// Each segment is owned by the one list (or list chunk) that holds it; a
// move hands its source reference over with it.
class WaveSegment {
public:
    WaveSegment(const char* path, std::int64_t sourceFrames, DWORD rate, std::int64_t start, std::int64_t end,
                WORD bits, WORD channels, DWORD channelIndex, WaveSegment* next, bool registerSource,
                const WaveSegmentDsdInfo* dsd);
    // Gives back the source reference when nobody did so before.
    ~WaveSegment() { ReleaseSource(this); }
    WaveSegment(const WaveSegment&) = delete;
    WaveSegment& operator=(const WaveSegment&) = delete;
    WaveSegment(WaveSegment&& other) noexcept;
    WaveSegment& operator=(WaveSegment&& other) noexcept;

    // Every field of other, the DSD info too, with a reference of its own
    // when other holds one; next is null.
    static WaveSegment Clone(const WaveSegment& other);

    // A new segment with every field of other but the DSD info (defaults);
    // next is other's next only with keepNext.
    static WaveSegment* CopySegment(const WaveSegment& other, bool keepNext, bool registerSource);
    // Gives back the reference the segment took on its source, if it took one.
    static void ReleaseSource(WaveSegment* segment);

    void Init(const char* path, std::int64_t sourceFrames, DWORD rate, std::int64_t start, std::int64_t end,
              WORD bits, WORD channels, DWORD channelIndex, WaveSegment* next, bool registerSource,
              const WaveSegmentDsdInfo* dsd);

    std::int64_t Length() const { return end - start; }
    bool IsSilence() const { return path.empty(); }

    std::int32_t kind = 0;     // always 0: a source file, or silence
    std::string path;          // empty: silence
    std::int64_t sourceFrames = 0; // the source's frames (silence: its length)
    DWORD rate = 0;
    std::int64_t start = 0;    // first source frame used
    std::int64_t end = 0;      // source frame after the last one used
    WORD bits = 0;
    WORD channels = 0;
    DWORD channelIndex = 0;    // 0 the source's first channel, else its second
    WaveSegmentDsdInfo dsd;
    WaveSegment* next = nullptr;

    // The cache holding this segment's reference, null when it holds none.
    CAudioFileMemoryCache* RegisteredCache() const { return registeredWith_; }

private:
    CAudioFileMemoryCache* registeredWith_ = nullptr;
};

// Releases and frees every segment of a list.
void FreeSegmentList(WaveSegment* head);
// A copy of a whole list (DSD info dropped), null for an empty list.
WaveSegment* CopySegmentList(const WaveSegment* head, bool registerSource);
// Frames the list covers.
std::int64_t SegmentListLength(const WaveSegment* head);

