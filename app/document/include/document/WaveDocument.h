// The non-destructive wave document: per channel a singly linked list of
// segments naming frame ranges of source files (or silence), edited only by
// splicing lists and read back frame by frame on demand. Frame ranges are
// from (inclusive) to (exclusive). Channel 0 is the left list, 1 the right.
#pragma once

#include "VxWaveCore/Locks.h"
#include "win32/types.h"

#include <cstdint>
#include <memory>
#include <string>

class CAudioFileMemoryCache;

enum DocumentChannel : int {
    DOC_CHANNEL_LEFT = 0,
    DOC_CHANNEL_RIGHT = 1,
    DOC_CHANNEL_BOTH = 2, // channel modes of the range edits only
};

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
// Each segment is owned by the one list that holds it.
class WaveSegment {
public:
    WaveSegment(const char* path, std::int64_t sourceFrames, DWORD rate, std::int64_t start, std::int64_t end,
                WORD bits, WORD channels, DWORD channelIndex, WaveSegment* next, bool registerSource,
                const WaveSegmentDsdInfo* dsd);
    // Gives back the source reference when nobody did so before.
    ~WaveSegment() { ReleaseSource(this); }
    WaveSegment(const WaveSegment&) = delete;
    WaveSegment& operator=(const WaveSegment&) = delete;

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

// The process-wide editable size in bytes; 0xFFFFFFFF until the start-up
// sets the work folder's limit (0x18FFFFFFFF on large-file volumes).
std::int64_t EditableSizeLimit();
void SetEditableSizeLimit(std::int64_t bytes);
// bytes / (bits / 8 x channels), truncated.
std::int64_t FramesForBytes(std::int64_t bytes, int bits, int channels);
// FramesForBytes(EditableSizeLimit()) - FramesForBytes(10240); 0 when not positive.
std::int64_t MaxEditableFrames(int bits, int channels);

inline constexpr unsigned kEditableLengthMessageId = 21371;

struct WaveDocumentDsd {
    DWORD dsdRate = 0; // DSD sampling rate / 16
    std::uint64_t dsdLength = 0;
    DWORD blockSize = 4096;
    DWORD channelCount = 2;
    std::string text;
    DWORD formatCode = 0;
};

class WaveDocument {
public:
    WaveDocument(const char* path, std::int64_t length, DWORD rate, WORD bits, WORD channels);
    ~WaveDocument();
    WaveDocument(const WaveDocument&) = delete;
    WaveDocument& operator=(const WaveDocument&) = delete;

    // Frees both lists and takes the path and format with length 0; the DSD fields stay.
    void Reset(const char* path, DWORD rate, WORD bits, WORD channels);
    void FreeLists();

    void GetFormat(std::int64_t* length, DWORD* rate, WORD* bits, WORD* channels) const;
    // The DSD length and rate (/16), 32 bits, 2 channels.
    void GetDsdFormat(std::int64_t* length, DWORD* rate, WORD* bits, WORD* channels) const;

    const char* GetPath() const { return path_.c_str(); }
    void SetPath(const char* path) { path_ = path ? path : ""; }
    std::int64_t GetLength() const { return length_; }
    void SetLength(std::int64_t length) { length_ = length; }
    DWORD GetRate() const { return rate_; }
    WORD GetBits() const { return bits_; }
    WORD GetChannels() const { return channels_; }
    WaveDocumentDsd& Dsd() { return dsd_; }
    const WaveDocumentDsd& Dsd() const { return dsd_; }
    CAudioFileMemoryCache* GetMemoryCache() const { return cache_; }
    CQVTCritSec* GetLock() const { return lock_.get(); }

    // First segment of a list (channel 0 left, otherwise right).
    WaveSegment* GetList(int channel) const { return channel == DOC_CHANNEL_LEFT ? left_ : right_; }
    // Makes head the channel's list, freeing the list it replaces.
    void ReplaceList(int channel, WaveSegment* head);
    // Hands the list over to the caller, leaving the channel empty.
    WaveSegment* ReleaseList(int channel);

    // False for a null segment. The path is empty for silence; the memory
    // pointer is always null (every segment reads a file).
    static bool GetSegmentInfo(const WaveSegment* segment, std::string* path, std::int64_t* sourceFrames,
                               DWORD* rate, std::int64_t* start, std::int64_t* end, WORD* bits, WORD* channels,
                               DWORD* channelIndex, std::int32_t* kind, const void** memory);

    // The segment containing frame, with the frame's source frame and the
    // segment's document start. Position 0 gives the first segment (null for
    // an empty list). Past the end: null, source frame 0, segment start =
    // the list's length.
    WaveSegment* FindSegment(std::int64_t frame, std::int64_t* sourceFrame, std::int64_t* segmentStart,
                             int channel) const;
    // The same walk from a segment whose document start is known.
    static WaveSegment* FindSegmentFrom(WaveSegment* segment, std::int64_t frame, std::int64_t segmentStart,
                                        std::int64_t* sourceFrame, std::int64_t* foundStart);
    // The last segment (null when empty) and the list's length.
    WaveSegment* GetLastSegment(std::int64_t* total, int channel) const;

    // Edits of one list; true on success.
    bool DeleteRange(std::int64_t from, std::int64_t to, int channel, bool shorten, bool registerSource);
    // Inserts copies of list (which stays its owner's) at frame.
    bool InsertSegments(std::int64_t frame, const WaveSegment* list, std::int64_t length, int channel,
                        bool lengthen, bool registerSource);
    // The whole file at frame; false for a file that is not integer PCM and
    // when the insert fails.
    bool InsertFile(std::int64_t frame, const char* path, int channel, bool lengthen, bool registerSource);
    // Replaces from .. to by the whole file, or by silence for an empty path;
    // false, with the document unchanged, for a file that is not integer PCM.
    bool ReplaceRange(std::int64_t from, std::int64_t to, const char* path, int channel, bool adjustLength,
                      bool registerSource);
    bool InsertSilence(std::int64_t frame, std::int64_t frames, int channel, bool lengthen);
    // channelMode 0: mono source into the left list; 2: stereo source into
    // both lists; 1: one channel of the source into both lists.
    bool AppendFileRange(const char* path, std::int64_t sourceFrames, DWORD rate, std::int64_t start,
                         std::int64_t end, WORD bits, int channelMode, bool registerSource,
                         const WaveSegmentDsdInfo* dsd);
    // Appends silence to a list shorter than the document.
    void PadChannelsToLength();

    std::int64_t GetMaxEditableFrames() const;
    // Shows string 21371 and answers false when total exceeds the maximum.
    bool CheckEditableLength(std::int64_t totalFrames) const;
    bool CanGrowBy(std::int64_t frames) const { return CheckEditableLength(length_ + frames); }

    // Renders from .. to - 1 interleaved (left, right) in the document's
    // format as signed samples: 1 byte for 8 bits, 2 for 16, 4-byte slots for
    // 24 and 32. channelSelection 1 silences the second and 2 the first value
    // of 16-bit stereo sources. Holds the document's lock throughout.
    bool ReadFrames(std::int64_t from, std::int64_t to, void* buffer, std::int64_t bufferBytes,
                    int channelSelection) const;

private:
    WaveSegment*& Head(int channel) { return channel == DOC_CHANNEL_LEFT ? left_ : right_; }

    std::string path_;
    std::int64_t length_ = 0;
    DWORD rate_ = 0;
    WORD bits_ = 0;
    WORD channels_ = 0;
    WaveSegment* right_ = nullptr;
    WaveSegment* left_ = nullptr;
    WaveDocumentDsd dsd_;
    CAudioFileMemoryCache* cache_ = nullptr;
    std::unique_ptr<CQVTCritSec> lock_;
};
