#include "ByteOrder.h"
#include "DsdHeaders.h"
#include "Id3v2Tag.h"
#include "InterpolationPlan.h"
#include "PcmToDsdConverter.h"
#include "SourceReaders.h"
#include "VxDSD/VxDSD.h"

#include "win32/errors.h"
#include "win32/mmreg.h"

#include <cerrno>
#include <cstdio>

using namespace vxdsd;

namespace {

int LastFileError()
{
    return errno ? static_cast<int>(Win32ErrorFromErrno(errno)) : ERROR_HANDLE_DISK_FULL;
}

bool UsableFormat(const WAVEFORMATEX* f)
{
    return f && f->nChannels >= 1 && f->nChannels <= 8 && f->nSamplesPerSec > 0 && f->nSamplesPerSec <= INT32_MAX &&
           (f->wBitsPerSample == 8 || f->wBitsPerSample == 16 || f->wBitsPerSample == 24 ||
            f->wBitsPerSample == 32) &&
           f->nBlockAlign == f->nChannels * f->wBitsPerSample / 8;
}

bool WriteBytes(std::FILE* out, const std::vector<unsigned char>& bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

bool PutLE64At(std::FILE* out, long offset, std::uint64_t value)
{
    unsigned char bytes[8];
    PutLE64(bytes, value);
    return std::fseek(out, offset, SEEK_SET) == 0 && std::fwrite(bytes, 1, 8, out) == 8;
}

// Appends the tag (when there is one) and completes the DSF header's sizes.
int CompleteDsf(std::FILE* out, const DSD_TAG* tag)
{
    const long position = std::ftell(out);
    if (position < 0)
        return LastFileError();
    if (!tag)
        return PutLE64At(out, DsfTotalSizeOffset, static_cast<std::uint64_t>(position)) ? 0 : LastFileError();
    if (WriteId3v2Tag(out, *tag) < 0)
        return LastFileError();
    const long end = std::ftell(out);
    if (end < 0 || !PutLE64At(out, DsfMetadataOffset, static_cast<std::uint64_t>(position)) ||
        !PutLE64At(out, DsfTotalSizeOffset, static_cast<std::uint64_t>(end)))
        return LastFileError();
    return 0;
}

std::vector<unsigned char> Header(int kind, int channels, int dsdRate, std::uint64_t samples,
                                  std::uint64_t pcmBytes, const WAVEFORMATEX& f)
{
    const std::uint64_t bytesPerChannel = (samples + 7) / 8;
    const auto ch = static_cast<std::uint64_t>(channels);
    if (kind == DSD_FILE_DSDIFF)
        return DsdiffHeader(channels, dsdRate, bytesPerChannel * ch);
    if (kind == DSD_FILE_DSF)
        return DsfHeader(channels, dsdRate, samples, DsfHeaderSize + DsfDataBytes(channels, samples), 0);
    const std::uint64_t byteRate = static_cast<std::uint64_t>(f.nSamplesPerSec) * ch * (f.wBitsPerSample / 8);
    return WsdHeader(channels, dsdRate, bytesPerChannel * ch, (pcmBytes + byteRate - 1) / byteRate);
}

} // namespace

int PCMtoDSD(int kind, void* sourceFile, const char* outputPath, int dsdRate, DsdProgressFunc progress, void* user,
             const DSD_TAG* tag, const WAVEFORMATEX* format, std::int64_t pcmBytes, int /*unused*/)
{
    if (kind != DSD_FILE_DSDIFF && kind != DSD_FILE_DSF && kind != DSD_FILE_WSD)
        return 0;
    if (!UsableFormat(format) || dsdRate <= 0 || pcmBytes < 0)
        return ERROR_INVALID_PARAMETER;
    errno = 0;
    std::FILE* out = std::fopen(outputPath, "wb");
    if (!out)
        return LastFileError();
    const int channels = format->nChannels;
    const int pcmRate = static_cast<int>(format->nSamplesPerSec);
    const std::uint64_t frames = static_cast<std::uint64_t>(pcmBytes) / format->nBlockAlign;
    const std::uint64_t samples = static_cast<std::uint64_t>(static_cast<unsigned __int128>(frames) *
                                                             static_cast<unsigned>(dsdRate) /
                                                             static_cast<unsigned>(pcmRate));
    int result = 0;
    if (!WriteBytes(out, Header(kind, channels, dsdRate, samples, static_cast<std::uint64_t>(pcmBytes), *format)))
        result = LastFileError();
    bool cancelled = false;
    if (result == 0) {
        FileReader reader;
        reader.handle = reinterpret_cast<HANDLE>(reinterpret_cast<std::uintptr_t>(sourceFile) & 0xFFFFFFFFu);
        reader.length = static_cast<std::uint64_t>(pcmBytes);
        reader.progress = progress;
        reader.user = user;
        const bool dsf = kind == DSD_FILE_DSF;
        CPCMtoDSDConv converter(&ReadFileBytes, &reader, out, channels, dsdRate, pcmRate, dsf,
                                format->wBitsPerSample, !dsf, frames, nullptr, 0, nullptr, false);
        result = converter.Valid() ? converter.WaitForEnd(&ConversionProgressPoll, &reader) : ERROR_NOT_SUPPORTED;
        cancelled = reader.cancelled;
    }
    if (result == 0 && !cancelled && kind == DSD_FILE_DSF)
        result = CompleteDsf(out, tag);
    if (std::fclose(out) != 0 && result == 0)
        result = LastFileError();
    if (cancelled)
        result = -1;
    // A cancelled or failed conversion leaves no partial file behind.
    if (result != 0)
        std::remove(outputPath);
    return result;
}

void RTBufPCMtoDSD(const char* pcm, int pcmBytes, int pcmRate, int pcmBits, char* dsd, int dsdRate, int frames,
                   int secondOrder)
{
    WAVEFORMATEX f{};
    f.nChannels = 2;
    f.nSamplesPerSec = static_cast<DWORD>(pcmRate);
    f.wBitsPerSample = static_cast<WORD>(pcmBits);
    f.nBlockAlign = static_cast<WORD>(2 * pcmBits / 8);
    if (!pcm || !dsd || pcmBytes < 0 || frames < 0 || dsdRate <= 0 || !UsableFormat(&f))
        return;
    CPCMtoDSDConv converter(nullptr, nullptr, nullptr, 2, dsdRate, pcmRate, false, pcmBits, true,
                            static_cast<std::uint64_t>(frames), reinterpret_cast<const unsigned char*>(pcm),
                            static_cast<std::uint64_t>(pcmBytes), reinterpret_cast<unsigned char*>(dsd),
                            secondOrder != 0);
    if (converter.Valid())
        converter.WaitForWriter();
}
