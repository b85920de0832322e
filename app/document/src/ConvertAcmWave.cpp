// ADPCM, A-law and mu-law WAVE files to PCM through the ACM.
#include "ConvertAcmWave.h"

#include "AcmStreamHolder.h"
#include "WaveConvertSupport.h"

#include "document/WaveHeaderReaders.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace wavecvt;

namespace {

DWORD LargestFormatBytes()
{
    DWORD largest = 0;
    if (acmMetrics(nullptr, ACM_METRIC_MAX_SIZE_FORMAT, &largest) != 0 || largest == 0)
        largest = 256;
    return largest;
}

class DriverHolder {
public:
    ~DriverHolder()
    {
        if (driver)
            acmDriverClose(driver, 0);
    }
    HACMDRIVER driver = nullptr;
};

// Reads, converts and writes source data until the data chunk is consumed,
// then lets a partial last block through. False on a failed call or write
// and on a cancel.
bool PumpData(Files& files, AcmStreamHolder& stream, DWORD block, DWORD dataSize, ConvertProgress* progress)
{
    DWORD consumed = 0;
    auto readBlock = [&](DWORD* got) {
        const DWORD wanted = std::min(block, dataSize - consumed);
        const LONG read =
            wanted == 0 ? 0 : mmioRead(files.source, reinterpret_cast<char*>(stream.Source()), static_cast<LONG>(wanted));
        *got = read > 0 ? static_cast<DWORD>(read) : 0;
    };
    // The source bytes the ACM left go back to the file for the next read.
    auto account = [&](DWORD got) {
        const DWORD used = stream.SourceUsed();
        if (used < got)
            mmioSeek(files.source, -static_cast<LONG>(got - used), SEEK_CUR_MMIO);
        consumed += used;
        if (progress && used)
            progress->OffsetPos(used);
        return used;
    };
    while (consumed < dataSize) {
        DWORD got = 0;
        readBlock(&got);
        if (got == 0)
            break;
        if (!stream.Convert(got, ACM_STREAMCONVERTF_BLOCKALIGN))
            return false;
        account(got);
        if (stream.DestUsed() == 0)
            break;
        if (!WriteAllGuarded(files.target, stream.Dest(), stream.DestUsed()))
            return false;
        if (progress && progress->Cancelled())
            return false;
    }
    for (;;) {
        DWORD got = 0;
        readBlock(&got);
        if (!stream.Convert(got, ACM_STREAMCONVERTF_END))
            return false;
        if (stream.DestUsed() == 0) {
            if (!stream.Convert(got, ACM_STREAMCONVERTF_END))
                return false;
            if (stream.DestUsed() == 0)
                break;
        }
        if (!WriteAllGuarded(files.target, stream.Dest(), stream.DestUsed()))
            return false;
        // Output without consuming anything would never end.
        if (account(got) == 0)
            break;
    }
    return true;
}

} // namespace

int ConvertAdpcmWave(LPCSTR targetPath, LPCSTR sourcePath, ConvertProgress* progress, WORD tag)
{
    const HACMDRIVERID driverId = FindAcmDriver(tag == WAVE_FORMAT_ADPCM ? "MS-ADPCM" : "Microsoft IMA ADPCM");
    if (driverId == nullptr)
        return 0;
    const DWORD formatBytes = LargestFormatBytes() + 4096;
    std::vector<unsigned char> sourceBuffer(formatBytes, 0), targetBuffer(formatBytes, 0);
    auto* source = reinterpret_cast<WAVEFORMATEX*>(sourceBuffer.data());
    DWORD frames = 0, dataSize = 0, dataOffset = 0;
    if (!ReadWaveHeader(sourcePath, source, formatBytes, &frames, &dataSize, &dataOffset) ||
        source->wFormatTag != tag || source->nBlockAlign == 0)
        return 0;
    source->cbSize = tag == WAVE_FORMAT_ADPCM ? 36 : 2;
    std::memcpy(targetBuffer.data(), sourceBuffer.data(), sizeof(WAVEFORMATEX));
    auto* target = reinterpret_cast<WAVEFORMATEX*>(targetBuffer.data());
    target->wFormatTag = WAVE_FORMAT_PCM;

    const DWORD ownRate = source->nSamplesPerSec;
    const DWORD block = BlockOfOneSecond(source->nAvgBytesPerSec, source->nBlockAlign);
    std::vector<unsigned char> found;
    if (!FindAcmFormat(driverId, WAVE_FORMAT_PCM, target, &found)) {
        // A rate the driver does not list decodes the same at one it does.
        for (WAVEFORMATEX* f : {source, target}) {
            f->nSamplesPerSec = 22050;
            f->nAvgBytesPerSec = f->nBlockAlign * 22050u;
        }
        if (!FindAcmFormat(driverId, WAVE_FORMAT_PCM, target, &found))
            return 0;
    }
    std::memcpy(targetBuffer.data(), found.data(), std::min<std::size_t>(found.size(), targetBuffer.size()));
    if (tag == WAVE_FORMAT_ADPCM)
        target->cbSize = 16;

    DriverHolder driver;
    AcmStreamHolder stream;
    if (acmDriverOpen(&driver.driver, driverId, 0) != 0 || !stream.Open(driver.driver, source, target, block))
        return 0;

    Files files;
    if (!files.OpenSource(sourcePath) || !files.CreateTarget(targetPath) || !files.CopyExtrasAndFindData(true))
        return 0;
    WAVEFORMATEX written = *target;
    written.cbSize = 0;
    written.nSamplesPerSec = ownRate;
    written.nAvgBytesPerSec = ownRate * written.nBlockAlign;
    if (!files.BeginTargetData(written, 16, frames))
        return 0;
    if (progress)
        progress->SetRange(0, dataSize);
    if (!PumpData(files, stream, block, dataSize, progress))
        return 0;
    if (!files.Finish())
        return 0;
    return 1;
}

int ConvertG711Wave(LPCSTR targetPath, LPCSTR sourcePath, ConvertProgress* progress)
{
    const DWORD formatBytes = LargestFormatBytes() + 4096;
    std::vector<unsigned char> sourceBuffer(formatBytes, 0);
    auto* source = reinterpret_cast<WAVEFORMATEX*>(sourceBuffer.data());
    DWORD frames = 0, dataSize = 0, dataOffset = 0;
    if (!ReadWaveHeader(sourcePath, source, formatBytes, &frames, &dataSize, &dataOffset) ||
        (source->wFormatTag != WAVE_FORMAT_ALAW && source->wFormatTag != WAVE_FORMAT_MULAW))
        return 0;
    source->cbSize = 0;
    Files files;
    if (!files.OpenSource(sourcePath) || !files.FindData())
        return 0;
    WAVEFORMATEX pcm{};
    pcm.wFormatTag = WAVE_FORMAT_PCM;
    if (acmFormatSuggest(nullptr, source, &pcm, sizeof pcm, ACM_FORMATSUGGESTF_WFORMATTAG) != 0)
        return 0;
    // Source bytes that decode to 64 KiB: one byte per channel and frame.
    const DWORD block = 65536 / 2;
    AcmStreamHolder stream;
    if (!stream.Open(nullptr, source, &pcm, block))
        return 0;
    if (!files.CreateTarget(targetPath) || !files.BeginTargetData(pcm, sizeof pcm, frames))
        return 0;
    if (progress)
        progress->SetRange(0, dataSize);
    if (!PumpData(files, stream, block - block % source->nBlockAlign, dataSize, progress))
        return 0;
    return files.Finish() ? 1 : 0;
}
