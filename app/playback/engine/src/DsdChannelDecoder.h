// One channel of a DSD-native document decoded to PCM at the document's
// rate and sample width, frame for frame where the document's proxy stands:
// the codec's block converter runs behind a warm-up of the filter's length,
// and its delay is taken off, so a read at any frame (a loop's wrap, a
// reverse step, a scrub) gives the samples of that frame.
#pragma once

#include "DsdSegmentBytes.h"

#include "win32/types.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDSDtoPCMBuf;

class DsdChannelDecoder {
public:
    DsdChannelDecoder();
    ~DsdChannelDecoder();
    DsdChannelDecoder(const DsdChannelDecoder&) = delete;
    DsdChannelDecoder& operator=(const DsdChannelDecoder&) = delete;

    // False when the list cannot be read from the document's DSD file.
    bool Open(const WaveDocument& document, const WaveSegment* list, int bits);

    // frames samples (bits wide, unsigned for 8 bits) from document frame position.
    void Read(std::int64_t position, unsigned char* out, int frames);
    bool Failed() const { return bytes_.Failed(); }

private:
    void Seek(std::int64_t position);
    void ConvertBlock();

    DsdSegmentBytes bytes_;
    std::unique_ptr<CDSDtoPCMBuf> converter_;
    HANDLE done_ = nullptr;
    int bits_ = 16;
    int delay_ = 0;
    std::vector<unsigned char> dsdBlock_;
    std::vector<std::int32_t> pcm_;
    int pcmFill_ = 0;
    int pcmRead_ = 0;
    // Converted frames still to drop before the frame next_ comes out.
    int discard_ = 0;
    std::int64_t next_ = -1;
};
