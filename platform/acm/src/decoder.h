// The decoders behind the streams: one object per stream, fixed to one
// source format. Blocks are independent, so a decoder keeps no state between
// calls.
#pragma once

#include "win32/mmreg.h"
#include "win32/types.h"

#include <memory>

namespace winacm {

struct ConvertResult {
    DWORD sourceUsed = 0;
    DWORD destUsed = 0;
    bool ok = true; // false: the data is damaged
};

class Decoder {
public:
    virtual ~Decoder() = default;
    // Source bytes of one block and the 16-bit PCM bytes it decodes to.
    virtual DWORD SourceBlockBytes() const = 0;
    virtual DWORD DestBlockBytes() const = 0;
    // Decodes whole blocks while they fit into dest; with lastCall a
    // partial block at the end is decoded as far as it goes.
    virtual ConvertResult Convert(const BYTE* source, DWORD sourceBytes, BYTE* dest, DWORD destBytes,
                                  bool lastCall) const = 0;
};

// Null when the source format is not one this tag's decoder can take.
std::unique_ptr<Decoder> MakeMsAdpcmDecoder(const WAVEFORMATEX& source);
std::unique_ptr<Decoder> MakeImaAdpcmDecoder(const WAVEFORMATEX& source);
std::unique_ptr<Decoder> MakeG711Decoder(const WAVEFORMATEX& source);

inline void PutSample(BYTE* out, int value)
{
    const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    out[0] = static_cast<BYTE>(v & 0xFF);
    out[1] = static_cast<BYTE>(v >> 8);
}

inline int GetSample(const BYTE* in)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(in[0] | (in[1] << 8)));
}

inline int Clamp16(int value)
{
    return value < -32768 ? -32768 : (value > 32767 ? 32767 : value);
}

} // namespace winacm
