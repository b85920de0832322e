// IMA ADPCM in wave files: per block and channel a start sample and a step
// index, then groups of four bytes per channel, eight codes each, low nibble
// first.
#include "block_decoder.h"

namespace winacm {
namespace {

constexpr int kIndexStep[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kStepSizes[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

struct ChannelState {
    int predicted;
    int index;

    int Next(int code)
    {
        const int step = kStepSizes[index];
        int diff = step >> 3;
        if (code & 4)
            diff += step;
        if (code & 2)
            diff += step >> 1;
        if (code & 1)
            diff += step >> 2;
        predicted = Clamp16((code & 8) ? predicted - diff : predicted + diff);
        index += kIndexStep[code];
        index = index < 0 ? 0 : (index > 88 ? 88 : index);
        return predicted;
    }
};

class ImaAdpcmDecoder final : public BlockDecoder {
public:
    using BlockDecoder::BlockDecoder;

protected:
    long DecodeBlock(const BYTE* block, DWORD bytes, BYTE* dest) const override
    {
        const DWORD ch = Channels();
        if (bytes < 4 * ch)
            return 0;
        ChannelState state[8];
        for (DWORD c = 0; c < ch; ++c) {
            state[c].predicted = GetSample(block + 4 * c);
            state[c].index = block[4 * c + 2];
            if (state[c].index > 88)
                return -1;
            PutSample(dest + 2 * c, state[c].predicted);
        }
        const DWORD groups = (bytes - 4 * ch) / (4 * ch);
        for (DWORD g = 0; g < groups; ++g) {
            const BYTE* group = block + 4 * ch + g * 4 * ch;
            for (DWORD c = 0; c < ch; ++c) {
                for (DWORD i = 0; i < 8; ++i) {
                    const BYTE byte = group[4 * c + i / 2];
                    const int code = (i % 2 == 0) ? (byte & 0x0F) : (byte >> 4);
                    const DWORD frame = 1 + g * 8 + i;
                    PutSample(dest + 2 * (frame * ch + c), state[c].Next(code));
                }
            }
        }
        return static_cast<long>(1 + groups * 8);
    }
};

} // namespace

std::unique_ptr<Decoder> MakeImaAdpcmDecoder(const WAVEFORMATEX& source)
{
    const DWORD ch = source.nChannels;
    if (source.wFormatTag != WAVE_FORMAT_DVI_ADPCM || ch < 1 || ch > 8 || source.wBitsPerSample != 4 ||
        source.nSamplesPerSec == 0 || source.nBlockAlign <= 4 * ch || source.nBlockAlign % (4 * ch) != 0)
        return nullptr;
    const DWORD frames = 1 + (source.nBlockAlign / ch - 4) * 2;
    return std::make_unique<ImaAdpcmDecoder>(source.nBlockAlign, frames, ch);
}

} // namespace winacm
