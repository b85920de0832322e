// The one-bit samples of one channel of a DSD-native document, walked along
// its segment list: the segments index the document's decoded proxy, whose
// frame f stands for DSD sample f x ratio of the document's DSD file. Bytes
// come MSB first (the earliest sample in bit 7) through the engine's DSD
// renderer; silence, and any place outside the list or the file, reads as
// the DSD idle pattern.
#pragma once

#include "playbackdevices/AsioDsdConversion.h"

#include "VxWaveCore/DSDRenderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class WaveDocument;
class WaveSegment;

// The engine's idle pattern in this byte order, also what an idle DSF file reads as.
inline constexpr unsigned char kDsdSilenceByte = kDsdIdleMsbFirst;

class DsdSegmentBytes {
public:
    // False when the document is not DSD-native, its DSD file does not open,
    // its rates do not divide into whole bytes per frame, or a sound segment
    // of the list reads another file than the proxy.
    bool Open(const WaveDocument& document, const WaveSegment* list);
    void Close();

    // DSD bytes per document frame.
    int BytesPerFrame() const { return bytesPerFrame_; }
    int DsdRate() const { return dsdRate_; }

    // The next read starts at this document frame (negative: before the list).
    void Seek(std::int64_t frame);
    // The next read starts at this byte of the channel (negative: before the list).
    void SeekBytes(std::int64_t offset);
    // bytes bytes of the channel from where the last read ended.
    void Read(unsigned char* out, int bytes);
    // The DSD file could not be opened again where a segment needed it; its
    // bytes read as the idle pattern.
    bool Failed() const { return failed_; }

private:
    // Up to bytes bytes of the file at DSD byte offset at of channel; fewer at its end.
    int ReadFile(std::int64_t at, int channel, unsigned char* out, int bytes);

    std::unique_ptr<CDSDRenderer> renderer_;
    std::string dsdPath_;
    std::string proxyPath_;
    const WaveSegment* list_ = nullptr;
    int bytesPerFrame_ = 0;
    int dsdRate_ = 0;
    // Where the walk stands: the byte offset from the list's start (may be
    // negative), the segment holding it and that segment's first byte.
    std::int64_t offset_ = 0;
    const WaveSegment* segment_ = nullptr;
    std::int64_t segmentStart_ = 0;
    // The DSD byte the renderer hands out next; -1 when it is not open.
    std::int64_t rendererAt_ = -1;
    bool failed_ = false;
    std::vector<unsigned char> other_;
};
