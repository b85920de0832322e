// G.711 A-law and mu-law: one byte per sample, expanded to 16 bits.
#include "block_decoder.h"

namespace winacm {
namespace {

int ExpandAlaw(BYTE code)
{
    const int value = code ^ 0x55;
    const int exponent = (value >> 4) & 7;
    int magnitude = ((value & 0x0F) << 4) + 8;
    if (exponent != 0)
        magnitude = (magnitude + 0x100) << (exponent - 1);
    return (value & 0x80) ? magnitude : -magnitude;
}

int ExpandMulaw(BYTE code)
{
    const int value = ~code & 0xFF;
    const int exponent = (value >> 4) & 7;
    const int magnitude = ((((value & 0x0F) << 3) + 0x84) << exponent) - 0x84;
    return (value & 0x80) ? -magnitude : magnitude;
}

class G711Decoder final : public BlockDecoder {
public:
    G711Decoder(DWORD channels, bool alaw) : BlockDecoder(channels, 1, channels), alaw_(alaw) {}

protected:
    long DecodeBlock(const BYTE* block, DWORD bytes, BYTE* dest) const override
    {
        for (DWORD i = 0; i < bytes; ++i)
            PutSample(dest + 2 * i, alaw_ ? ExpandAlaw(block[i]) : ExpandMulaw(block[i]));
        return bytes == Channels() ? 1 : 0;
    }

private:
    bool alaw_;
};

} // namespace

std::unique_ptr<Decoder> MakeG711Decoder(const WAVEFORMATEX& source)
{
    const bool alaw = source.wFormatTag == WAVE_FORMAT_ALAW;
    if ((!alaw && source.wFormatTag != WAVE_FORMAT_MULAW) || source.nChannels < 1 || source.nChannels > 8 ||
        source.wBitsPerSample != 8 || source.nSamplesPerSec == 0 || source.nBlockAlign != source.nChannels)
        return nullptr;
    return std::make_unique<G711Decoder>(source.nChannels, alaw);
}

} // namespace winacm
