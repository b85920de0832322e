// Walks one channel list of a document over a frame range, opening each
// segment's source in turn and decoding its frames through a
// SampleFileBuffer. Shared by the routines that render documents frame by
// frame (WaveDocument::ReadFrames, the document writer, range export, the
// range readers).
#pragma once

#include "document/SampleFileBuffer.h"

#include "win32/types.h"

#include <cstdint>
#include <string>

class WaveDocument;
class WaveSegment;

class SegmentCursor {
public:
    SegmentCursor(const WaveDocument& document, int channel);
    ~SegmentCursor();
    SegmentCursor(const SegmentCursor&) = delete;
    SegmentCursor& operator=(const SegmentCursor&) = delete;

    // Positions the cursor at document frame from, reading up to to
    // (exclusive). False when no segment holds from. A source that cannot be
    // opened (or is not integer PCM of 1 or 2 channels) is not an error
    // here: it reads as silence and SourceFailed() tells.
    bool Start(std::int64_t from, std::int64_t to);

    // The current frame's source values (signed, 8-bit re-centred; a mono
    // source gives its value twice; silence 0 and 0), then steps on to the
    // next frame, into the next segment when this one is used up. False once
    // the cursor has passed its last frame (nothing read).
    bool Next(int* left, int* right);

    // Of the segment the last Next read from.
    int Bits() const { return readBits_; }
    int Channels() const { return readChannels_; }
    DWORD ChannelIndex() const { return readChannelIndex_; }

    // A frame of the range is left to read.
    bool HasFrame() const { return segment_ != nullptr; }
    // The next frame lies in a silence segment (one without a source).
    bool AtSilence() const;
    // Frames of that silence left in the range; 0 when not at silence.
    std::int64_t SilenceLeft() const;
    // Steps over frames of the silence (at most SilenceLeft()).
    void SkipSilence(std::int64_t frames);
    // Frames of the current segment's source left in the range, to read as
    // stored (0 at silence or a source that failed).
    std::int64_t StoredFramesLeft() const;
    // The current segment's source as ReadStored gives it.
    int SourceBits() const { return bits_; }
    int SourceChannels() const { return channels_; }
    DWORD SourceChannelIndex() const { return channelIndex_; }
    // Copies frames (at most StoredFramesLeft()) as the source stores them,
    // little-endian PCM of SourceBits() x SourceChannels(), then steps on as
    // Next does. False when the source ended early: the missing frames are
    // zeros and SourceFailed() tells.
    bool ReadStored(unsigned char* out, std::int64_t frames);
    // The other cursor's next stored frames are this one's: the same source
    // file at the same frame, so one read serves both.
    bool SharesSourceWith(const SegmentCursor& other) const;
    // Steps over frames (at most StoredFramesLeft()) as ReadStored would,
    // without reading them.
    void SkipStored(std::int64_t frames);
    // Some source on the way could not be opened or ended before its
    // segment did; its frames read as silence.
    bool SourceFailed() const { return sourceFailed_; }
    // The frame the last Next gave could not be read from its source.
    bool LastReadFailed() const { return lastReadFailed_; }

    void Close();

private:
    void Enter(WaveSegment* segment, std::int64_t segmentStart, std::int64_t firstSourceFrame);
    void CloseSource();
    void SkipUsedUp();
    bool DecodeFrame(int* left, int* right);

    const WaveDocument& document_;
    int channel_;
    std::int64_t to_ = 0;

    WaveSegment* segment_ = nullptr;
    std::int64_t segmentStart_ = 0; // document frame where the segment begins
    std::int64_t sourcePosition_ = 0;
    std::int64_t sourceStop_ = 0;

    SampleFileBuffer buffer_;
    HFILE_D handle_ = 0;
    std::int64_t dataOffset_ = 0;
    DWORD sampleCode_ = 0;
    bool open_ = false;
    bool silent_ = true;
    int bits_ = 16;
    int channels_ = 1;
    DWORD channelIndex_ = 0;
    int readBits_ = 16;
    int readChannels_ = 1;
    DWORD readChannelIndex_ = 0;
    bool sourceFailed_ = false;
    bool lastReadFailed_ = false;
};
