// Conversion streams: one decoder each, driven through prepared headers.
#include "drivers.h"

#include <mutex>
#include <set>

using namespace winacm;

namespace {

struct Stream {
    std::unique_ptr<Decoder> decoder;
};

std::mutex& StreamLock()
{
    static std::mutex lock;
    return lock;
}

std::set<const Stream*>& Streams()
{
    static std::set<const Stream*> streams;
    return streams;
}

const Stream* FindStream(HACMSTREAM has)
{
    const auto* stream = reinterpret_cast<const Stream*>(has);
    std::lock_guard<std::mutex> hold(StreamLock());
    return Streams().count(stream) ? stream : nullptr;
}

bool IsPcm16For(const WAVEFORMATEX& dest, const WAVEFORMATEX& source)
{
    return dest.wFormatTag == WAVE_FORMAT_PCM && dest.wBitsPerSample == 16 && dest.nChannels == source.nChannels &&
           dest.nSamplesPerSec == source.nSamplesPerSec && dest.nBlockAlign == source.nChannels * 2;
}

bool HeaderUsable(const ACMSTREAMHEADER* pash)
{
    return pash != nullptr && pash->cbStruct >= sizeof(ACMSTREAMHEADER);
}

} // namespace

MMRESULT acmStreamOpen(HACMSTREAM* phas, HACMDRIVER had, LPWAVEFORMATEX pwfxSrc, LPWAVEFORMATEX pwfxDst,
                       LPVOID pwfltr, DWORD_PTR /*dwCallback*/, DWORD_PTR /*dwInstance*/, DWORD fdwOpen)
{
    const DriverInfo* driver = nullptr;
    if (had != nullptr && (driver = DriverFromHandle(had)) == nullptr)
        return MMSYSERR_INVALHANDLE;
    const bool query = (fdwOpen & ACM_STREAMOPENF_QUERY) != 0;
    if (pwfxSrc == nullptr || pwfxDst == nullptr || pwfltr != nullptr || (!query && phas == nullptr) ||
        (fdwOpen & ACM_STREAMOPENF_ASYNC))
        return MMSYSERR_INVALPARAM;
    if (phas != nullptr)
        *phas = nullptr;
    std::unique_ptr<Decoder> decoder = MakeDecoder(driver, *pwfxSrc);
    if (decoder == nullptr || !IsPcm16For(*pwfxDst, *pwfxSrc))
        return ACMERR_NOTPOSSIBLE;
    if (query)
        return MMSYSERR_NOERROR;
    auto* stream = new Stream{std::move(decoder)};
    {
        std::lock_guard<std::mutex> hold(StreamLock());
        Streams().insert(stream);
    }
    *phas = reinterpret_cast<HACMSTREAM>(stream);
    return MMSYSERR_NOERROR;
}

MMRESULT acmStreamClose(HACMSTREAM has, DWORD /*fdwClose*/)
{
    const auto* stream = reinterpret_cast<const Stream*>(has);
    {
        std::lock_guard<std::mutex> hold(StreamLock());
        if (Streams().erase(stream) == 0)
            return MMSYSERR_INVALHANDLE;
    }
    delete stream;
    return MMSYSERR_NOERROR;
}

MMRESULT acmStreamSize(HACMSTREAM has, DWORD cbInput, LPDWORD pdwOutputBytes, DWORD fdwSize)
{
    const Stream* stream = FindStream(has);
    if (stream == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (pdwOutputBytes == nullptr || fdwSize > ACM_STREAMSIZEF_DESTINATION)
        return MMSYSERR_INVALPARAM;
    const std::uint64_t sourceBlock = stream->decoder->SourceBlockBytes();
    const std::uint64_t destBlock = stream->decoder->DestBlockBytes();
    std::uint64_t bytes;
    if (fdwSize == ACM_STREAMSIZEF_SOURCE)
        bytes = (cbInput + sourceBlock - 1) / sourceBlock * destBlock; // a partial block takes a whole one
    else
        bytes = cbInput / destBlock * sourceBlock;
    if (bytes == 0 && cbInput != 0)
        return ACMERR_NOTPOSSIBLE;
    if (bytes > 0xFFFFFFFFu)
        return ACMERR_NOTPOSSIBLE;
    *pdwOutputBytes = static_cast<DWORD>(bytes);
    return MMSYSERR_NOERROR;
}

MMRESULT acmStreamPrepareHeader(HACMSTREAM has, ACMSTREAMHEADER* pash, DWORD /*fdwPrepare*/)
{
    if (FindStream(has) == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (!HeaderUsable(pash) || pash->pbSrc == nullptr || pash->pbDst == nullptr)
        return MMSYSERR_INVALPARAM;
    if (pash->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED)
        return MMSYSERR_INVALPARAM;
    pash->dwPreparedSrcLength = pash->cbSrcLength;
    pash->dwPreparedDstLength = pash->cbDstLength;
    pash->fdwStatus = ACMSTREAMHEADER_STATUSF_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT acmStreamUnprepareHeader(HACMSTREAM has, ACMSTREAMHEADER* pash, DWORD /*fdwUnprepare*/)
{
    if (FindStream(has) == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (!HeaderUsable(pash))
        return MMSYSERR_INVALPARAM;
    if (!(pash->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED))
        return ACMERR_UNPREPARED;
    pash->fdwStatus &= ~ACMSTREAMHEADER_STATUSF_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT acmStreamConvert(HACMSTREAM has, ACMSTREAMHEADER* pash, DWORD fdwConvert)
{
    const Stream* stream = FindStream(has);
    if (stream == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (!HeaderUsable(pash))
        return MMSYSERR_INVALPARAM;
    if (!(pash->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED))
        return ACMERR_UNPREPARED;
    if (pash->cbSrcLength > pash->dwPreparedSrcLength || pash->cbDstLength > pash->dwPreparedDstLength)
        return MMSYSERR_INVALPARAM;
    const bool lastCall = (fdwConvert & ACM_STREAMCONVERTF_END) && !(fdwConvert & ACM_STREAMCONVERTF_BLOCKALIGN);
    const ConvertResult result =
        stream->decoder->Convert(pash->pbSrc, pash->cbSrcLength, pash->pbDst, pash->cbDstLength, lastCall);
    pash->cbSrcLengthUsed = result.sourceUsed;
    pash->cbDstLengthUsed = result.destUsed;
    pash->fdwStatus |= ACMSTREAMHEADER_STATUSF_DONE;
    return result.ok ? MMSYSERR_NOERROR : ACMERR_NOTPOSSIBLE;
}
