// Per-block conversion of one stream from a source PCM format to a
// destination PCM format: rate change, channel and width change, float to
// integer with dither (and trim and metering when asked), integer to float.
// Float samples are normalised (1.0 full scale). Blocks and output buffers
// stay the caller's; all working memory is allocated in Start.
#pragma once

#include <cstdint>

#include "VxWaveCore/BitConvertor.h"
#include "VxWaveCore/Export.h"
#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/RateConverter.h"
#include "win32/mmreg.h"

namespace negotiate {
struct Span;
}

// Only stored and reported: 0 not started, 1 plain set-up, 3 fixed blocks.
enum QVTWaveFormatNegotiatorMode : std::int32_t {
    QVTWFN_MODE_NONE = 0,
    QVTWFN_MODE_PLAIN = 1,
    QVTWFN_MODE_FIXED_BLOCK = 3,
};

struct QVTWaveFormatNegotiatorPtrs {
    float* left;
    float* right;
};

class VXWAVECORE_API CQVTWaveFormatNegotiator {
public:
    CQVTWaveFormatNegotiator();
    ~CQVTWaveFormatNegotiator();
    // The object owns the converter state and the middle buffer.
    CQVTWaveFormatNegotiator(const CQVTWaveFormatNegotiator&) = delete;
    CQVTWaveFormatNegotiator& operator=(const CQVTWaveFormatNegotiator&) = delete;

    // Prepares the conversion; non-zero when blocks will be converted (a rate
    // converter, the bit convertor or a channel/width/tag change). Block
    // frames 0 selects the plain set-up (Start_Old, mode 1). A started
    // negotiator is stopped first. Formats outside 1-2 channels and
    // 8/16/24/32 bits (32-bit only for float) give 0 and convert nothing.
    int Start(const WAVEFORMATEX* source, const WAVEFORMATEX* destination, int blockFrames, int useBitConvertor,
              QVTWaveFormatNegotiatorMode mode, int copyFlag, int trimAndMeter, int spare);
    int Start_Old(const WAVEFORMATEX* source, const WAVEFORMATEX* destination, int copyFlag, int unused);

    // Each Block returns where the converted bytes are (the source itself
    // when nothing needed converting and no copy was asked for) and stores
    // their count in *outBytes. Counts and `bytes` are frames x block align,
    // so with two stereo buffers each holds half. `capacity` is the room at
    // the destination in the same units; only a rate change uses it, and
    // output beyond it is dropped. `copy` (two pointers, either may be null)
    // receives the dithered floats where the bit convertor runs. In the
    // plain set-up a rate change from a float source turns the source block
    // into 32-bit integers in place.
    char* Block(char* source, int bytes, char* destination, int capacity, int* outBytes, float* const* copy);
    char* Block(char* sourceLeft, char* sourceRight, int bytes, char* destination, int capacity, int* outBytes,
                float* const* copy);
    char* Block(char* source, int bytes, char* destinationLeft, char* destinationRight, int capacity,
                int* outBytes, float* const* copy);
    char* Block(char* sourceLeft, char* sourceRight, int bytes, char* destinationLeft, char* destinationRight,
                int capacity, int* outBytes, float* const* copy);
    QVTWaveFormatNegotiatorPtrs Block(float* const* source, int bytes, float* const* destination, int capacity,
                                      int* outBytes, float* const* copy);

    // After the last block: the rate converter's tail into the destination
    // (room: GetDstExtraByte). Null and 0 bytes without a rate converter.
    char* BlockEnd(char* destination, int capacity, int* outBytes, float* const* copy);
    char* BlockEnd(char* destinationLeft, char* destinationRight, int capacity, int* outBytes, float* const* copy);

    // Releases the converter and buffers; harmless when not started.
    void Stop();
    void Stop_Old();

    // ceil(bytes x destination bytes per second / source bytes per second).
    double ConvertByteSize(int sourceBytes) const;

    const CQVTWAVEFORMATEX* GetSrcWaveFormat() const { return &m_source; }
    const CQVTWAVEFORMATEX* GetDstWaveFormat() const { return &m_destination; }
    const CQVTWAVEFORMATEX* GetMidWaveFormat() const { return &m_middle; }
    QVTWaveFormatNegotiatorMode GetMode() const { return m_mode; }
    int IsInited() const { return m_mode != QVTWFN_MODE_NONE ? 1 : 0; }
    int IsFirstBlock() const { return m_firstBlock; }
    int GetSrcExtraByte() const { return m_srcExtraBytes; }
    int GetDstExtraByte() const { return m_dstExtraBytes; }

private:
    struct Buffers;
    enum class Middle { None, FloatSource, IntegerSource };

    bool Prepare(const WAVEFORMATEX* source, const WAVEFORMATEX* destination, int copyFlag,
                 QVTWaveFormatNegotiatorMode mode);
    void CopyFormats(const WAVEFORMATEX* source, const WAVEFORMATEX* destination, int copyFlag);
    bool CreateConverter(std::uint16_t pointsMode, int points);
    bool AllocateMiddle(int planeFrames);
    int Converting() const;

    char* Core(const Buffers& io, int bytes, int capacity, int* outBytes, float* const* copy);
    char* Drain(const Buffers& io, int capacity, int* outBytes, float* const* copy);
    char* PassOrCopy(const Buffers& io, int bytes);
    int RunConverter(std::int32_t command, const WAVEFORMATEX& from, negotiate::Span in, int inBytes,
                     const WAVEFORMATEX& to, negotiate::Span out, int capacity);
    int ThroughPlanes(std::int32_t command, negotiate::Span in, int inBytes, negotiate::Span out, int planeFrames,
                      float* const* copy);
    void EmitPlanes(negotiate::Span out, int frames, float* const* copy);
    int RateThroughPlanes(const Buffers& io, int frames, int capacity, float* const* copy);
    int RateFromPlanes(const Buffers& io, int frames, int capacity);
    int RateDirect(const Buffers& io, int frames, int capacity, std::int32_t command);

    FFC_CALLBACKINFO m_info{};
    int m_hasConverter = 0;
    int m_needConversion = 0;
    int m_srcExtraBytes = 0;
    int m_dstExtraBytes = 0;
    int m_firstBlock = 0;
    CQVTWAVEFORMATEX m_source{};
    CQVTWAVEFORMATEX m_destination{};
    CBitConvertor m_bitConvertor;
    CQVTWAVEFORMATEX m_virtualSource{};
    CQVTWAVEFORMATEX m_virtualDestination{};
    CQVTWAVEFORMATEX m_middle{};
    int m_middleLength = 0;
    int m_convertedMiddleLength = 0;
    Middle m_middleKind = Middle::None;
    // Source frames per converter call on the float-source path.
    int m_blockFrames = 0;
    // Two float planes of m_middlePlaneFrames each, 16-byte aligned.
    float* m_middleRaw = nullptr;
    float* m_middleLeft = nullptr;
    float* m_middleRight = nullptr;
    int m_middlePlaneFrames = 0;
    int m_points = 0;
    QVTWaveFormatNegotiatorMode m_mode = QVTWFN_MODE_NONE;
    int m_copyFlag = 0;
};
