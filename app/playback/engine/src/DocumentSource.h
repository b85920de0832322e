// One source slot of an operation reading a document's channel list (or an
// overlay list) as a continuous mono stream in the document's sample width:
// segments of files, cached images and silence stitched together, with the
// play range, loops, reverse reading and open-ended play past the end.
#pragma once

#include "VxWaveCore/ChunkFile.h"
#include "win32/mmreg.h"
#include "win32/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class WaveDocument;
class WaveSegment;
class CAudioFileMemoryCache;
class DsdChannelDecoder;

// The raw frames a slot last read from a file, for the slot of the other
// channel of the same stereo source: both lists usually name the same file
// ranges, and one read serves them both.
struct SharedSourceRead {
    std::string path;
    std::int64_t frame = -1;
    int frames = 0;
    std::vector<unsigned char> data;

    bool Holds(const std::string& name, std::int64_t at, int count) const
    {
        return frame == at && count <= frames && path == name;
    }
    void Remember(const std::string& name, std::int64_t at, int count)
    {
        path = name;
        frame = at;
        frames = count;
    }
};

class DocumentSourceSlot {
public:
    DocumentSourceSlot();
    ~DocumentSourceSlot();
    DocumentSourceSlot(const DocumentSourceSlot&) = delete;
    DocumentSourceSlot& operator=(const DocumentSourceSlot&) = delete;

    // list: the segments to read (the document's channel list or an overlay
    // list); leadingSilence frames of silence go in front of it. False when a
    // buffer cannot be had.
    bool Open(const WaveDocument& document, const WaveSegment* list, std::int64_t leadingSilence, int blockFrames);
    void Close();
    // Buffers for reads of up to blockFrames frames; false without memory.
    bool ReserveBlock(int blockFrames);

    // end kOpenEnd: to the list's end (or on with silence past it).
    void SetRange(std::int64_t start, std::int64_t end);
    // The range taken at the next restart (a loop wrap).
    void SetPendingRange(std::int64_t start, std::int64_t end);
    // The range the next read starts in (a scrub): the move, with its file
    // opens, happens on the reading thread.
    void RequestReposition(std::int64_t start, std::int64_t end);
    void SetLoopCount(int count) { loopCount_ = count; }
    void SetContinuePastEnd(bool on) { continuePastEnd_ = on; }
    void SetReverse(bool on);
    void RequestRestart() { restartPending_ = true; }
    // The read shared with the other channel's slot (kept by the caller).
    void ShareReads(SharedSourceRead* shared) { shared_ = shared; }

    // Up to frames frames into destination (mono, the document's width);
    // the frames delivered. Fewer only at the end.
    int Read(void* destination, int frames);

    // How many of the next frames (at most frames) this slot, on channel 0,
    // and right, on channel 1, read at one place of one stereo file in the
    // document's width: those come interleaved as the file holds them.
    int PairedFrames(const DocumentSourceSlot& right, int frames);
    // Reads those frames (PairedFrames' count) into destination as stereo
    // frames and moves both slots on.
    void ReadPaired(DocumentSourceSlot& right, unsigned char* destination, int frames);

    bool Ended() const { return ended_; }
    // A segment's source could not be opened or read; its frames were silence.
    bool SourceFailed() const;
    std::int64_t Length() const { return listLength_; }
    std::int64_t Position() const { return position_; }
    std::int64_t RangeStart() const { return rangeStart_; }
    std::int64_t RangeEnd() const { return rangeEnd_; }
    // The range the next read plays in: a requested reposition's, else the current one.
    std::int64_t NextRangeStart() const { return repositionPending_ ? repositionStart_ : rangeStart_; }
    std::int64_t NextRangeEnd() const { return repositionPending_ ? repositionEnd_ : rangeEnd_; }
    bool IsActive() const { return active_; }

private:
    void Restart(std::int64_t at);
    void Locate(std::int64_t position);
    void OpenSegmentSource();
    void OpenPendingSource();
    void CloseSegmentSource();
    int ReadForward(unsigned char* destination, int frames);
    void Advance(int frames);
    bool ReadsFileForward() const;
    void CopyChunk(unsigned char* destination, int frames);
    void FillSilence(unsigned char* destination, int frames) const;
    bool WrapAtRangeEnd();
    std::int64_t EffectiveEnd() const;

    const WaveDocument* document_ = nullptr;
    CAudioFileMemoryCache* cache_ = nullptr;
    const WaveSegment* list_ = nullptr;
    std::unique_ptr<WaveSegment> leading_;
    std::int64_t listLength_ = 0;
    int bits_ = 16;
    int bytesPerSample_ = 2;
    bool active_ = false;

    std::int64_t rangeStart_ = 0;
    std::int64_t rangeEnd_ = 0;
    std::int64_t pendingStart_ = 0;
    std::int64_t pendingEnd_ = 0;
    bool pendingRange_ = false;
    int loopCount_ = 1;
    int loopsDone_ = 0;
    bool continuePastEnd_ = false;
    bool reverse_ = false;
    std::int64_t reversePosition_ = 0;
    std::int64_t reverseDelivered_ = 0;
    bool restartPending_ = false;
    bool repositionPending_ = false;
    std::int64_t repositionStart_ = 0;
    std::int64_t repositionEnd_ = 0;
    bool ended_ = false;
    bool sourceFailed_ = false;

    // The segment holding position_, its document start, and the document position.
    const WaveSegment* segment_ = nullptr;
    std::int64_t segmentStart_ = 0;
    std::int64_t position_ = 0;

    // The open source of segment_.
    const WaveSegment* openedFor_ = nullptr;
    bool openPending_ = false;
    HFILE_D file_ = 0;
    std::int64_t dataOffset_ = 0;
    DWORD sampleCode_ = 0;
    WAVEFORMATEX sourceFormat_{};
    const unsigned char* image_ = nullptr;
    std::int64_t imageFrames_ = 0;
    bool pinned_ = false;
    const void* imageToken_ = nullptr;

    std::vector<unsigned char> readBuffer_;
    SharedSourceRead* shared_ = nullptr;
    std::vector<unsigned char> channelBuffer_;
    // A DSD-native document's own list reads its DSD file, decoded.
    std::unique_ptr<DsdChannelDecoder> dsd_;
};
