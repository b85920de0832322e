// The non-destructive wave document: per channel a singly linked list of
// segments naming frame ranges of source files (or silence), edited only by
// splicing lists and read back frame by frame on demand. The lists are kept
// in shared chunks (SegmentList), so a snapshot of them costs next to
// nothing; their segments are read-only to everyone but the document. Frame ranges are
// from (inclusive) to (exclusive). Channel 0 is the left list, 1 the right.
#pragma once

#include "VxWaveCore/Locks.h"
#include "document/SegmentList.h"
#include "document/WaveSegment.h"
#include "win32/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class CAudioFileMemoryCache;

enum DocumentChannel : int {
    DOC_CHANNEL_LEFT = 0,
    DOC_CHANNEL_RIGHT = 1,
    DOC_CHANNEL_BOTH = 2, // channel modes of the range edits only
};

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
    WaveSegment* GetList(int channel) const { return Segments(channel).Head(); }
    // Makes head (a heap-allocated list) the channel's list, freeing the list it replaces.
    void ReplaceList(int channel, WaveSegment* head);
    // Hands the list over to the caller as heap-allocated segments, leaving the channel empty.
    WaveSegment* ReleaseList(int channel);
    // The channel's list as it stands, to share (an undo snapshot).
    const SegmentList& Segments(int channel) const { return channel == DOC_CHANNEL_LEFT ? left_ : right_; }
    // Makes a shared list the channel's and hands back the one it replaces (an undo step).
    SegmentList SwapSegments(int channel, SegmentList list);
    // Both lists read to where they read from (SegmentList::RenameSource).
    int RenameSource(const std::string& from, const std::string& to);
    void CollectSources(std::set<std::string>* paths) const;
    // Path and format as Reset sets them, the lists and length kept.
    void SetFormat(const char* path, DWORD rate, WORD bits, WORD channels);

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
    // when the insert fails. DOC_CHANNEL_BOTH reads the file once and goes
    // into both lists or neither.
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
    SegmentList& List(int channel) { return channel == DOC_CHANNEL_LEFT ? left_ : right_; }
    // FindSegment with the segment's place in its list.
    WaveSegment* Locate(int channel, std::int64_t frame, SegmentList::Position* position, std::int64_t* sourceFrame,
                        std::int64_t* segmentStart) const;

    std::string path_;
    std::int64_t length_ = 0;
    DWORD rate_ = 0;
    WORD bits_ = 0;
    WORD channels_ = 0;
    SegmentList right_;
    SegmentList left_;
    WaveDocumentDsd dsd_;
    CAudioFileMemoryCache* cache_ = nullptr;
    std::unique_ptr<CQVTCritSec> lock_;
};
