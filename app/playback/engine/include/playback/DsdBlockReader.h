// The one-bit samples of a DSD-native document as its play range gives them:
// both channel lists walked through the engine's DSD renderer from the range
// start, looping as often as the loop count says. Bytes come per channel,
// MSB first (the earliest sample in bit 7); a mono document gives its one
// channel on both sides.
#pragma once

#include <cstdint>
#include <memory>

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
    int Read(unsigned char* left, unsigned char* right, int bytes);

    int BytesPerFrame() const;
    // A segment's place in the DSD file could not be read (it gave the idle pattern).
    bool Failed() const;

private:
    void Rewind();

    std::unique_ptr<DsdSegmentBytes> channels_[2];
    bool mono_ = false;
    std::int64_t start_ = 0;
    std::int64_t end_ = 0;
    std::int64_t at_ = 0;
    int loopCount_ = 1;
    int loopsDone_ = 0;
};
