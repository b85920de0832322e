// One FAAD2 decoder set up for raw AAC: AAC LC by default, 16-bit output,
// no down-mix, the current ADTS header format.
#pragma once

#include <neaacdec.h>

class AacDecoderHandle {
public:
    AacDecoderHandle();
    ~AacDecoderHandle();
    AacDecoderHandle(const AacDecoderHandle&) = delete;
    AacDecoderHandle& operator=(const AacDecoderHandle&) = delete;

    // Bytes used by the initialisation, negative on failure.
    long init(unsigned char* data, int length, unsigned long* sampleRate, unsigned char* channels);
    void* decode(NeAACDecFrameInfo* frame, unsigned char* data, int length);

private:
    NeAACDecHandle handle_;
};
