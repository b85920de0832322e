// Reads one segment's source frame by frame: silence, the memory cache's
// image of the file when it has one in the segment's format, or the file
// itself through the engine in 7680-byte blocks.
#pragma once

#include "VxWaveCore/ChunkFile.h"
#include "win32/types.h"

#include <cstdint>
#include <vector>

class CAudioFileMemoryCache;
class WaveSegment;

class SegmentSource {
public:
    SegmentSource() = default;
    ~SegmentSource() { Close(); }
    SegmentSource(const SegmentSource&) = delete;
    SegmentSource& operator=(const SegmentSource&) = delete;

    // Closes what was open, then stands at sourceFrame of the segment.
    void Open(const WaveSegment& segment, std::int64_t sourceFrame, const CAudioFileMemoryCache* cache);
    void Close();

    // The next frame as signed values of the source's depth; a mono source
    // gives the same value twice. Silence past a failure.
    void ReadFrame(std::int32_t* first, std::int32_t* second);

    WORD Bits() const { return bits_; }
    WORD Channels() const { return channels_; }
    // A source could not be opened or ran short.
    bool Failed() const { return failed_; }

private:
    enum class Mode { Silence, Image, File };

    bool FillBlock();

    Mode mode_ = Mode::Silence;
    WORD bits_ = 16;
    WORD channels_ = 1;
    unsigned frameBytes_ = 2;
    const unsigned char* image_ = nullptr;
    std::int64_t imageFramesLeft_ = 0;
    HFILE_D file_ = 0;
    DWORD sampleCode_ = 0;
    std::vector<unsigned char> block_;
    std::size_t blockPos_ = 0;
    std::size_t blockLen_ = 0;
    bool failed_ = false;
};
