// Shared loop of the block codecs: whole blocks while they fit, then (on the
// last call) what a partial block holds.
#pragma once

#include "decoder.h"

namespace winacm {

class BlockDecoder : public Decoder {
public:
    BlockDecoder(DWORD blockBytes, DWORD framesPerBlock, DWORD channels)
        : blockBytes_(blockBytes), framesPerBlock_(framesPerBlock), channels_(channels)
    {
    }
    DWORD SourceBlockBytes() const override { return blockBytes_; }
    DWORD DestBlockBytes() const override { return framesPerBlock_ * channels_ * 2; }
    ConvertResult Convert(const BYTE* source, DWORD sourceBytes, BYTE* dest, DWORD destBytes,
                          bool lastCall) const override;

protected:
    // Decodes one block of `bytes` (at most a whole block) into dest, which
    // holds a whole block's output; the frames written, or -1 for damaged data.
    virtual long DecodeBlock(const BYTE* block, DWORD bytes, BYTE* dest) const = 0;
    DWORD Channels() const { return channels_; }
    DWORD FramesPerBlock() const { return framesPerBlock_; }

private:
    DWORD blockBytes_;
    DWORD framesPerBlock_;
    DWORD channels_;
};

} // namespace winacm
