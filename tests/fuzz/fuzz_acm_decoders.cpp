// The ACM decoders on arbitrary data: the first bytes choose the format, the
// rest is the data, converted in pieces of a chosen size.
#include "win32/msacm.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8)
        return 0;
    static const WORD kTags[] = {WAVE_FORMAT_ADPCM, WAVE_FORMAT_DVI_ADPCM, WAVE_FORMAT_ALAW, WAVE_FORMAT_MULAW};
    std::vector<unsigned char> fmt(sizeof(WAVEFORMATEX) + 64, 0);
    auto* source = reinterpret_cast<WAVEFORMATEX*>(fmt.data());
    source->wFormatTag = kTags[data[0] & 3];
    source->nChannels = static_cast<WORD>(1 + (data[1] & 1));
    source->nSamplesPerSec = 8000;
    source->nBlockAlign = static_cast<WORD>(data[2] | (data[3] << 8));
    source->wBitsPerSample = source->wFormatTag == WAVE_FORMAT_ALAW || source->wFormatTag == WAVE_FORMAT_MULAW ? 8 : 4;
    // Extra bytes: samples per block, the coefficient count and the pairs from the input.
    source->cbSize = static_cast<WORD>(data[4] % 64);
    const std::size_t extra = std::min<std::size_t>(source->cbSize, size - 8);
    std::memcpy(fmt.data() + sizeof(WAVEFORMATEX), data + 8, extra);
    const DWORD piece = 1 + (data[5] | (data[6] << 8)) % 8192;
    const unsigned char* payload = data + 8 + extra;
    const std::size_t payloadSize = size - 8 - extra;

    WAVEFORMATEX pcm{};
    pcm.wFormatTag = WAVE_FORMAT_PCM;
    if (acmFormatSuggest(nullptr, source, &pcm, sizeof pcm, ACM_FORMATSUGGESTF_WFORMATTAG) != 0)
        return 0;
    HACMSTREAM stream = nullptr;
    if (acmStreamOpen(&stream, nullptr, source, &pcm, nullptr, 0, 0, 0) != 0)
        return 0;
    DWORD destBytes = 0;
    if (acmStreamSize(stream, piece, &destBytes, ACM_STREAMSIZEF_SOURCE) == 0) {
        std::vector<unsigned char> src(piece), dst(destBytes);
        ACMSTREAMHEADER header{};
        header.cbStruct = sizeof header;
        header.pbSrc = src.data();
        header.cbSrcLength = piece;
        header.pbDst = dst.data();
        header.cbDstLength = destBytes;
        if (acmStreamPrepareHeader(stream, &header, 0) == 0) {
            for (std::size_t at = 0; at < payloadSize;) {
                const std::size_t count = std::min<std::size_t>(piece, payloadSize - at);
                std::memcpy(src.data(), payload + at, count);
                header.cbSrcLength = static_cast<DWORD>(count);
                const bool last = at + count == payloadSize;
                if (acmStreamConvert(stream, &header, last ? ACM_STREAMCONVERTF_END : 0) != 0 ||
                    header.cbSrcLengthUsed == 0)
                    break;
                at += header.cbSrcLengthUsed;
            }
            header.cbSrcLength = piece;
            acmStreamUnprepareHeader(stream, &header, 0);
        }
    }
    acmStreamClose(stream, 0);
    return 0;
}
