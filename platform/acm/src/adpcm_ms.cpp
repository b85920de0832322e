// MS-ADPCM: per block and channel a predictor index, a step and two start
// samples, then 4-bit codes, high nibble first, alternating channels in
// stereo. The coefficient pairs come from the format's extra bytes.
#include "block_decoder.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace winacm {
namespace {

constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                 768, 614, 512, 409, 307, 230, 230, 230};
// Codes that keep the step growing would overflow it; no encoder's step comes
// near this, and beyond it every sample clamps anyway.
constexpr int kMaxDelta = std::numeric_limits<int>::max() / 768;

struct Coefficients {
    int c1;
    int c2;
};

struct ChannelState {
    Coefficients coef;
    int delta;
    int sample1;
    int sample2;

    int Next(int code)
    {
        const int signedCode = code >= 8 ? code - 16 : code;
        // Truncating division, not a shift: negative predictions round toward zero.
        // The file's coefficients may be any 16-bit values, so the sum can pass
        // the int range before the division.
        const auto predicted = static_cast<int>(
            (static_cast<std::int64_t>(sample1) * coef.c1 + static_cast<std::int64_t>(sample2) * coef.c2) / 256);
        const int sample = Clamp16(predicted + signedCode * delta);
        sample2 = sample1;
        sample1 = sample;
        delta = std::clamp((kAdaptation[code] * delta) / 256, 16, kMaxDelta);
        return sample;
    }
};

class MsAdpcmDecoder final : public BlockDecoder {
public:
    MsAdpcmDecoder(DWORD blockBytes, DWORD framesPerBlock, DWORD channels, std::vector<Coefficients> coefs)
        : BlockDecoder(blockBytes, framesPerBlock, channels), coefs_(std::move(coefs))
    {
    }

protected:
    long DecodeBlock(const BYTE* block, DWORD bytes, BYTE* dest) const override
    {
        const DWORD ch = Channels();
        if (bytes < 7 * ch)
            return 0;
        ChannelState state[2];
        for (DWORD c = 0; c < ch; ++c) {
            const BYTE index = block[c];
            if (index >= coefs_.size())
                return -1;
            state[c].coef = coefs_[index];
            state[c].delta = GetSample(block + ch + 2 * c);
            state[c].sample1 = GetSample(block + 3 * ch + 2 * c);
            state[c].sample2 = GetSample(block + 5 * ch + 2 * c);
        }
        BYTE* out = dest;
        for (DWORD c = 0; c < ch; ++c, out += 2)
            PutSample(out, state[c].sample2);
        for (DWORD c = 0; c < ch; ++c, out += 2)
            PutSample(out, state[c].sample1);
        // Codes continue across the frames: in stereo one byte is one frame.
        const DWORD codes = std::min<DWORD>((bytes - 7 * ch) * 2, (FramesPerBlock() - 2) * ch);
        for (DWORD i = 0; i < codes; ++i, out += 2) {
            const BYTE byte = block[7 * ch + i / 2];
            const int code = (i % 2 == 0) ? (byte >> 4) : (byte & 0x0F);
            PutSample(out, state[i % ch].Next(code));
        }
        return static_cast<long>(2 + codes / ch);
    }

private:
    std::vector<Coefficients> coefs_;
};

} // namespace

std::unique_ptr<Decoder> MakeMsAdpcmDecoder(const WAVEFORMATEX& source)
{
    const DWORD ch = source.nChannels;
    if (source.wFormatTag != WAVE_FORMAT_ADPCM || ch < 1 || ch > 2 || source.wBitsPerSample != 4 ||
        source.nSamplesPerSec == 0 || source.nBlockAlign <= 7 * ch || source.cbSize < 4)
        return nullptr;
    const BYTE* extra = reinterpret_cast<const BYTE*>(&source) + sizeof(WAVEFORMATEX);
    const DWORD count = static_cast<DWORD>(extra[2] | (extra[3] << 8));
    if (count == 0 || source.cbSize < 4 + 4 * count)
        return nullptr;
    std::vector<Coefficients> coefs(count);
    for (DWORD i = 0; i < count; ++i)
        coefs[i] = {GetSample(extra + 4 + 4 * i), GetSample(extra + 6 + 4 * i)};
    const DWORD frames = (source.nBlockAlign - 7 * ch) * 2 / ch + 2;
    return std::make_unique<MsAdpcmDecoder>(source.nBlockAlign, frames, ch, std::move(coefs));
}

} // namespace winacm
