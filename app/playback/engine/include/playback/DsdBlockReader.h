// The one-bit samples of a DSD-native document as its play range gives them:
// both channel lists walked through the engine's DSD renderer from the range
// start, looping as often as the loop count says, forwards or backwards.
// Bytes come per channel, MSB first (the earliest sample in bit 7); a mono
// document gives its one channel on both sides. One-bit audio has no speed
// other than its own: only the direction of play reaches it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class WaveDocument;
class DsdSegmentBytes;

class DsdBlockReader {
public:
    DsdBlockReader();
    ~DsdBlockReader();
    DsdBlockReader(const DsdBlockReader&) = delete;
    DsdBlockReader& operator=(const DsdBlockReader&) = delete;

    // Frames of the document; end INT64_MAX: to its end. loopCount 0 loops
    // without end. False when the document's DSD file cannot be read.
    bool Open(const WaveDocument& document, std::int64_t start, std::int64_t end, int loopCount);

    // Up to bytes bytes of each channel; the bytes given, fewer only once the
    // range has played its last pass (the rest is then the idle pattern).
    // Backwards, the samples come latest first, wrapping from the range start
    // to its end.
    int Read(unsigned char* left, unsigned char* right, int bytes);

    // Backwards from where the play stands now.
    void SetReverse(bool on);
    // The next read starts again at the range start (forwards after backwards).
    void RequestRestart() { restartPending_ = true; }
    // A range for the pass after this one; a new end still ahead of the play
    // is taken at once, so the current pass ends there.
    void SetPendingRange(std::int64_t start, std::int64_t end);
    // The next read plays this range from its start (a scrub).
    void RequestReposition(std::int64_t start, std::int64_t end);

    int BytesPerFrame() const;
    // The range now played, in document frames.
    std::int64_t RangeStart() const { return start_; }
    std::int64_t RangeEnd() const { return end_; }
    // The range the next read plays in: a requested reposition's, else the current one.
    std::int64_t NextRangeStart() const { return repositionPending_ ? repositionStart_ : start_; }
    std::int64_t NextRangeEnd() const { return repositionPending_ ? repositionEnd_ : end_; }
    // A segment's place in the DSD file could not be read (it gave the idle pattern).
    bool Failed() const;

private:
    std::int64_t ClampEnd(std::int64_t end) const;
    void Restart();
    int ReadForward(unsigned char* left, unsigned char* right, int bytes);
    int ReadBackward(unsigned char* left, unsigned char* right, int bytes);
    // Reads [from, to) of both channels into the backward cache.
    void FillCache(std::int64_t from, std::int64_t to);

    std::unique_ptr<DsdSegmentBytes> channels_[2];
    bool mono_ = false;
    std::int64_t length_ = 0;
    std::int64_t start_ = 0;
    std::int64_t end_ = 0;
    // The byte of a channel the play stands at.
    std::int64_t at_ = 0;
    int loopCount_ = 1;
    int loopsDone_ = 0;

    bool reverse_ = false;
    bool restartPending_ = false;
    std::int64_t reverseDelivered_ = 0;
    bool pendingRange_ = false;
    std::int64_t pendingStart_ = 0;
    std::int64_t pendingEnd_ = 0;
    bool repositionPending_ = false;
    std::int64_t repositionStart_ = 0;
    std::int64_t repositionEnd_ = 0;

    // Backwards the file is read forwards a stretch at a time, before the
    // play position: bytes [cacheFrom_, cacheTo_) of each channel.
    std::vector<unsigned char> cache_[2];
    std::int64_t cacheFrom_ = 0;
    std::int64_t cacheTo_ = 0;
};
