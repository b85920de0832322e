#include "WaveOpenCore.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "ChunkBytes.h"
#include "VxWaveCore/DeviceFormat.h"
#include "VxWaveCore/WaveFile.h"
#include "WaveChunkSupport.h"

using namespace wavechunks;

namespace {

// Only the first 28 bytes of a ds64 mean anything to us; a table behind them
// is passed over by the ascend.
constexpr std::uint64_t kDs64Buffer = 32;
constexpr std::uint64_t kDs64CountEnd = 24;
// The whole of a WAVEFORMATEXTENSIBLE; anything after it is never looked at.
constexpr std::uint64_t kFmtBuffer = sizeof(WAVEFORMATEXTENSIBLE);

constexpr auto kMaxSigned = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

class OpenAttempt {
public:
    OpenAttempt(HFILE_D file, int* status) : file_(file), mode_(ModeOf(file)), status_(status) {}

    HFILE_D Fail(int status)
    {
        mmioClose_D(file_, 0);
        if (status_)
            *status_ = status;
        return 0;
    }

    bool Descend(MMCKINFO_D* chunk, FOURCC id, const MMCKINFO_D* parent)
    {
        chunk->ckid(mode_, id);
        chunk->fccType(mode_, 0);
        return mmioDescend_D(file_, chunk, parent, MMIO_FINDCHUNK) == 0;
    }

    // Reads up to capacity bytes of the chunk; false when fewer came than that.
    bool ReadPrefix(const MMCKINFO_D& chunk, unsigned char* buffer, std::uint64_t capacity)
    {
        const auto wanted = static_cast<std::int64_t>(std::min(chunk.cksize(mode_), capacity));
        return mmioRead_D(file_, buffer, wanted) == wanted;
    }

    HFILE_D file() const { return file_; }
    DWORD mode() const { return mode_; }

private:
    HFILE_D file_;
    DWORD mode_;
    int* status_;
};

// Files of more than 16 bits or 2 channels usually come in the extensible
// form. With a PCM or float sub-format they hold exactly what the plain tags
// would (samples are left-justified in their containers), so they are taken
// as those instead of being refused for their header alone.
void UnwrapExtensible(unsigned char* fmtBytes)
{
    WAVEFORMATEXTENSIBLE extensible;
    std::memcpy(&extensible, fmtBytes, sizeof(extensible));
    if (extensible.Format.wFormatTag != WAVE_FORMAT_EXTENSIBLE ||
        extensible.Format.cbSize < sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX))
        return;
    GUID subFormat;
    std::memcpy(&subFormat, &extensible.SubFormat, sizeof(subFormat));
    WORD tag = 0;
    if (subFormat == KSDATAFORMAT_SUBTYPE_PCM)
        tag = WAVE_FORMAT_PCM;
    else if (subFormat == KSDATAFORMAT_SUBTYPE_IEEE_FLOAT)
        tag = WAVE_FORMAT_IEEE_FLOAT;
    if (tag)
        std::memcpy(fmtBytes, &tag, sizeof(tag));
}

bool AcceptedContainer(FOURCC id, WaveContainers accepted)
{
    if (accepted == WaveContainers::ClassicRiffOnly)
        return id == FOURCC_RIFF;
    return id == FOURCC_RIFF || id == FOURCC_RF64 || id == FOURCC_QRIF;
}

} // namespace

HFILE_D OpenWaveAtSample(const char* path, std::int64_t startSample, DWORD openFlags, WaveContainers accepted,
                         MMCKINFO_D* container, MMCKINFO_D* chunk, WaveOpenResult* result, int* status)
{
    if (status)
        *status = WAVEEDOPEN_CANNOTREAD;
    const HFILE_D file = path ? mmioOpenRead_D(path, nullptr, openFlags, 0) : 0;
    if (!file)
        return 0;
    OpenAttempt open(file, status);
    const DWORD mode = open.mode();

    MMCKINFO_D localContainer;
    MMCKINFO_D localChunk;
    if (!container)
        container = &localContainer;
    if (!chunk)
        chunk = &localChunk;

    if (mmioDescend_D(file, container, nullptr, 0) != 0)
        return open.Fail(WAVEEDOPEN_CANNOTREAD);
    if (!AcceptedContainer(container->ckid(mode), accepted) || container->fccType(mode) != kWave)
        return open.Fail(WAVEEDOPEN_NOTUSABLE);

    const bool rf64 = container->ckid(mode) == FOURCC_RF64;
    std::uint64_t ds64Count = 0;
    if (rf64) {
        const std::int64_t resume = mmioSeek_D(file, 0, SEEK_CUR_MMIO);
        MMCKINFO_D ds64;
        if (!open.Descend(&ds64, kDs64, container))
            return open.Fail(WAVEEDOPEN_NOTUSABLE);
        result->ds64Position = static_cast<std::int64_t>(ds64.ulDataOffset(mode));
        unsigned char body[kDs64Buffer] = {};
        if (open.ReadPrefix(ds64, body, kDs64Buffer) && ds64.cksize(mode) >= kDs64CountEnd)
            ds64Count = chunkfile::GetLE64(body + 16);
        if (mmioAscend_D(file, &ds64, 0) != 0 || mmioSeek_D(file, resume, SEEK_SET_MMIO) != resume)
            return open.Fail(WAVEEDOPEN_NOTUSABLE);
    }

    MMCKINFO_D fmt;
    if (!open.Descend(&fmt, kFmt, nullptr))
        return open.Fail(WAVEEDOPEN_NOTUSABLE);
    // Zeroed, so the fields after a short fmt chunk read as 0.
    unsigned char fmtBytes[kFmtBuffer] = {};
    if (!open.ReadPrefix(fmt, fmtBytes, kFmtBuffer))
        return open.Fail(WAVEEDOPEN_CANNOTREAD);
    if (mmioAscend_D(file, &fmt, 0) != 0)
        return open.Fail(WAVEEDOPEN_NOTUSABLE);

    UnwrapExtensible(fmtBytes);
    if (!wpIsThisWaveFormatAvailable(reinterpret_cast<WAVEFORMATEX*>(fmtBytes),
                                     WPFORMAT_PCM | WPFORMAT_IEEE_FLOAT | WPFORMAT_EXTENSIBLE, 1))
        return open.Fail(WAVEEDOPEN_NOTUSABLE);
    WAVEFORMATEX fileFormat;
    std::memcpy(&fileFormat, fmtBytes, sizeof(fileFormat));
    // Every count and position below divides or multiplies by these.
    const unsigned frameBytes = fileFormat.wBitsPerSample / 8u * fileFormat.nChannels;
    if (fileFormat.nBlockAlign == 0 || frameBytes == 0 || frameBytes > 0xFFFF)
        return open.Fail(WAVEEDOPEN_NOTUSABLE);
    const auto blockAlign = static_cast<WORD>(frameBytes);

    if (!open.Descend(chunk, kData, nullptr))
        return open.Fail(WAVEEDOPEN_NOTUSABLE);

    const std::uint64_t total = rf64 ? ds64Count : chunk->cksize(mode) / fileFormat.nBlockAlign;
    if (total > kMaxSigned)
        return open.Fail(WAVEEDOPEN_NOTUSABLE);

    WAVEFORMATEX& reported = result->format;
    reported.wFormatTag = fileFormat.wFormatTag;
    reported.nChannels = fileFormat.nChannels;
    reported.nSamplesPerSec = fileFormat.nSamplesPerSec;
    reported.wBitsPerSample = fileFormat.wBitsPerSample;
    reported.nBlockAlign = blockAlign;
    reported.nAvgBytesPerSec = static_cast<DWORD>(blockAlign) * fileFormat.nSamplesPerSec;
    reported.cbSize = 0;
    result->dataPosition = mmioSeek_D(file, 0, SEEK_CUR_MMIO);
    if (result->dataPosition < 0)
        return open.Fail(WAVEEDOPEN_CANNOTREAD);
    result->totalSamples = static_cast<std::int64_t>(total);
    result->dataChunkSize = chunk->cksize(mode);
    result->fileBlockAlign = fileFormat.nBlockAlign;
    result->described = true;

    if (startSample < 0 || startSample > result->totalSamples)
        return open.Fail(WAVEEDOPEN_OK);
    std::int64_t offset = 0;
    std::int64_t target = 0;
    if (__builtin_mul_overflow(startSample, static_cast<std::int64_t>(fileFormat.nBlockAlign), &offset) ||
        __builtin_add_overflow(result->dataPosition, offset, &target))
        return open.Fail(WAVEEDOPEN_NOTUSABLE);
    if (offset != 0 && mmioSeek_D(file, target, SEEK_SET_MMIO) != target)
        return open.Fail(WAVEEDOPEN_CANNOTREAD);
    if (status)
        *status = WAVEEDOPEN_OK;
    return file;
}
