// Drives a stream the way the program does: block-aligned pieces, then the
// end of the data with the end flag.
#pragma once

#include "win32/msacm.h"

#include <cstdint>
#include <vector>

struct AcmDecodeResult {
    MMRESULT error = MMSYSERR_NOERROR;
    std::vector<unsigned char> pcm;
};

inline AcmDecodeResult AcmDecodeAll(std::vector<unsigned char> fmt, const std::vector<unsigned char>& data,
                                    DWORD pieceBytes)
{
    AcmDecodeResult result;
    fmt.resize(std::max<std::size_t>(fmt.size(), sizeof(WAVEFORMATEX)) + 64);
    auto* source = reinterpret_cast<WAVEFORMATEX*>(fmt.data());
    WAVEFORMATEX pcm{};
    pcm.wFormatTag = WAVE_FORMAT_PCM;
    if ((result.error = acmFormatSuggest(nullptr, source, &pcm, sizeof pcm, ACM_FORMATSUGGESTF_WFORMATTAG)))
        return result;
    HACMSTREAM stream = nullptr;
    if ((result.error = acmStreamOpen(&stream, nullptr, source, &pcm, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME)))
        return result;
    DWORD destBytes = 0;
    acmStreamSize(stream, pieceBytes, &destBytes, ACM_STREAMSIZEF_SOURCE);
    std::vector<unsigned char> src(pieceBytes), dst(destBytes);
    ACMSTREAMHEADER header{};
    header.cbStruct = sizeof header;
    header.pbSrc = src.data();
    header.cbSrcLength = pieceBytes;
    header.pbDst = dst.data();
    header.cbDstLength = destBytes;
    acmStreamPrepareHeader(stream, &header, 0);
    std::size_t at = 0;
    for (;;) {
        const std::size_t count = std::min<std::size_t>(pieceBytes, data.size() - at);
        std::copy(data.begin() + at, data.begin() + at + count, src.begin());
        header.cbSrcLength = static_cast<DWORD>(count);
        const bool last = at + count == data.size();
        const DWORD flags = last ? ACM_STREAMCONVERTF_END : ACM_STREAMCONVERTF_BLOCKALIGN;
        if ((result.error = acmStreamConvert(stream, &header, flags)))
            break;
        result.pcm.insert(result.pcm.end(), dst.begin(), dst.begin() + header.cbDstLengthUsed);
        at += header.cbSrcLengthUsed;
        if (last || header.cbSrcLengthUsed == 0)
            break;
    }
    header.cbSrcLength = pieceBytes;
    acmStreamUnprepareHeader(stream, &header, 0);
    acmStreamClose(stream, 0);
    return result;
}
