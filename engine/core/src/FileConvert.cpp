// The conversion entry points: into a file, into memory.
#include <cstdint>
#include <cstring>

#include "ConversionJob.h"
#include "ConversionProgress.h"
#include "VxWaveCore/FileConversion.h"
#include "VxWaveCore/RateConverter.h"
#include "VxWaveCore/WaveFile.h"
#include "win32/files.h"
#include "win32/heap.h"

namespace {

// A memory image counts its bytes in 32 bits.
constexpr std::int64_t kMemoryLimit = 0xFFFFFFFFll;

struct SourceInfo {
    DWORD rate = 0;
    WORD channels = 0;
    WORD bits = 0;
    std::int64_t frames = 0;
    DWORD sampleCode = 0;
};

// Only PCM sources convert.
bool ReadSource(const char* path, SourceInfo* source)
{
    WORD tag = 0;
    return GetWaveAttr_D(path, &source->rate, &source->channels, &source->bits, &source->frames, nullptr, &tag,
                         &source->sampleCode) == WAVEEDOPEN_OK &&
           tag == WAVE_FORMAT_PCM;
}

void Fill(CONVERTFILEINFOSTRUCT* info, const SourceInfo& source, DWORD rate)
{
    if (!info)
        return;
    const auto align = static_cast<WORD>(source.channels * source.bits / 8);
    info->i64TotalSamples = source.frames;
    info->dwSampleCode = source.sampleCode;
    info->wfx = WAVEFORMATEX{WAVE_FORMAT_PCM, source.channels, rate, rate * align, align, source.bits, 0};
}

void Report(WVCONVERTPROGRESS progress, int phase, std::int64_t done, std::int64_t total)
{
    if (progress)
        progress(phase, done, total);
}

} // namespace

DWORD wvConvert(const char* outputPath, std::int64_t outputStartSample, DWORD outputRate, WORD outputChannels,
                WORD outputBits, int outputFloat, const char* sourcePath, int newFile, CONVERTFILEINFOSTRUCT* info,
                std::int64_t* outputBytes, int sameRateSkip)
{
    SourceInfo source;
    if (!ReadSource(sourcePath, &source))
        return 0;
    Fill(info, source, source.rate);
    if (sameRateSkip && outputRate == source.rate)
        return WVCONVERT_SAME_RATE;
    const std::int64_t totalBytes = std::int64_t{source.bits} / 8 * source.channels * source.frames;
    conversionprogress::Start(sourcePath, totalBytes);

    // A wave file that keeps its format is copied as it stands.
    const bool unchanged = outputRate == source.rate && outputChannels == source.channels &&
                           outputBits == source.bits && !outputFloat && source.sampleCode == WVSAMPLE_WAVE;
    if (unchanged && newFile) {
        const BOOL copied = CopyFileA(sourcePath, outputPath, FALSE);
        if (copied && outputBytes)
            *outputBytes = totalBytes;
        return copied ? 1 : 0;
    }

    ConversionJob job;
    if (!job.Open(sourcePath, 0, outputRate, outputChannels, outputBits, outputFloat != 0))
        return 0;
    const bool opened = newFile ? job.CreateOutputFile(outputPath) : job.OpenOutputFile(outputPath, outputStartSample);
    if (!opened || !job.Run(nullptr))
        return 0;
    if (outputBytes)
        *outputBytes = job.BytesProduced();
    return 1;
}

int wvConvertToMemory(HANDLE heap, void** rawBlock, void** alignedBlock, DWORD sourceRate, DWORD outputRate,
                      WORD outputChannels, WORD outputBits, int outputFloat, const char* sourcePath,
                      CONVERTFILEINFOSTRUCT* info, std::int64_t* outputBytes, WAVEFORMATEX* outputFormat,
                      int memoryCheck, WVCONVERTPROGRESS progress)
{
    if (rawBlock)
        *rawBlock = nullptr;
    if (alignedBlock)
        *alignedBlock = nullptr;
    SourceInfo source;
    if (!ReadSource(sourcePath, &source))
        return 0;
    const DWORD rate = sourceRate ? sourceRate : source.rate;
    if (rate == 0)
        return 0;
    conversionprogress::Start(sourcePath, std::int64_t{source.bits} / 8 * source.channels * source.frames);
    Report(progress, 0, 0, source.frames);
    if (outputBytes)
        *outputBytes = 0;
    Fill(info, source, rate);

    const DWORD toRate = outputRate ? outputRate : rate;
    const WORD channels = outputChannels ? outputChannels : source.channels;
    const WORD bits = outputBits ? outputBits : source.bits;
    // In 128 bits: a long file at a high rate must not wrap around.
    const auto frames = (static_cast<unsigned __int128>(source.frames) * toRate + rate - 1) / rate;
    const unsigned __int128 wide = frames * channels * (bits / 8);
    MEMORYSTATUS memory{};
    GlobalMemoryStatus(&memory);
    if ((memoryCheck && wide > memory.dwAvailPhys) || wide + 16 > static_cast<unsigned __int128>(kMemoryLimit)) {
        Report(progress, 2, source.frames, source.frames);
        return 0;
    }
    const auto needed = static_cast<std::int64_t>(wide);

    auto* raw = static_cast<unsigned char*>(HeapAlloc(heap, 0, static_cast<SIZE_T>(needed + 16)));
    ConversionJob job;
    const bool done = raw && job.Open(sourcePath, rate, toRate, channels, bits, outputFloat != 0);
    auto* aligned = reinterpret_cast<unsigned char*>((reinterpret_cast<std::uintptr_t>(raw) + 15) & ~std::uintptr_t{15});
    if (done)
        job.SetMemoryTarget(aligned, needed);
    const bool converted = done && job.Run(progress);
    if (converted) {
        if (rawBlock)
            *rawBlock = raw;
        if (alignedBlock)
            *alignedBlock = aligned;
        if (outputBytes)
            *outputBytes = job.BytesProduced();
        if (outputFormat)
            *outputFormat = job.OutputFormat();
    } else if (raw) {
        // Nothing usable came of it; the caller gets no block to free.
        HeapFree(heap, 0, raw);
    }
    job.Close();
    Report(progress, 2, source.frames, source.frames);
    return converted ? 1 : 0;
}

void wvCopyMemory(void* destination, const void* source, std::int64_t bytes)
{
    if (destination && source && bytes > 0)
        std::memmove(destination, source, static_cast<std::size_t>(bytes));
}
