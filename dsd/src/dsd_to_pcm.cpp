#include "DsdContainer.h"
#include "DsdFileConverter.h"
#include "SourceReaders.h"
#include "VxDSD/VxDSD.h"

#include "win32/errors.h"

#include <cstdint>

using namespace vxdsd;

namespace {

bool UsablePcm(int rate, int bits)
{
    return rate > 0 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

// The engine library's 64-bit file handles carry the system handle in the low 32 bits.
HANDLE SystemHandle(void* file)
{
    return reinterpret_cast<HANDLE>(reinterpret_cast<std::uintptr_t>(file) & 0xFFFFFFFFu);
}

template <typename Reader>
int Run(Reader& reader, DsdReadFunc read, const DsdStream& s, void* output, int blockSamples, bool lsbFirst,
        int pcmRate, int bits, std::int64_t* clipped)
{
    CDSDFileConverter converter(read, &reader, SystemHandle(output), s.channels, blockSamples, s.sampleRate, pcmRate,
                                lsbFirst, bits, true, s.sampleCount, nullptr, 0, nullptr);
    const int result = converter.WaitWithProgress(&ConversionProgressPoll, &reader);
    if (clipped)
        *clipped = converter.ClippedSamples();
    return reader.cancelled ? -1 : result;
}

} // namespace

int DSDtoPCM(const char* path, void* outputFile, DsdProgressFunc progress, void* user, int pcmRate, int pcmBits,
             int /*unused*/)
{
    return DSDtoPCMCountingClips(path, outputFile, progress, user, pcmRate, pcmBits, nullptr);
}

int DSDtoPCMCountingClips(const char* path, void* outputFile, DsdProgressFunc progress, void* user, int pcmRate,
                          int pcmBits, std::int64_t* clipped)
{
    if (clipped)
        *clipped = 0;
    if (!UsablePcm(pcmRate, pcmBits))
        return ERROR_INVALID_PARAMETER;
    InputFile file;
    if (const int error = file.Open(path))
        return error;
    DsdStream s;
    // Compressed (DST) sound data cannot be filtered as one-bit samples.
    if (ParseDsdStream(file, s) != ParseResult::Ok || !s.hasData || s.compressed)
        return 0;
    if (s.fileType == DSD_FILE_DSF) {
        DsfBlockReader reader;
        reader.file = &file;
        reader.length = s.dataBytes;
        reader.progress = progress;
        reader.user = user;
        reader.channels = s.channels;
        reader.blockSize = s.blockSize;
        reader.staging.resize(static_cast<std::size_t>(s.channels) * s.blockSize);
        reader.index = s.blockSize;
        return Run(reader, &ReadDsfBlocks, s, outputFile, static_cast<int>(s.blockSize), true, pcmRate, pcmBits,
                   clipped);
    }
    FileReader reader;
    reader.file = &file;
    reader.length = s.dataBytes;
    reader.progress = progress;
    reader.user = user;
    return Run(reader, &ReadFileBytes, s, outputFile, 4096, false, pcmRate, pcmBits, clipped);
}

void RTBufDSDtoPCM(const char* dsd, int dsdBytesPerChannel, int dsdRate, char* pcm, int pcmRate, int pcmBits)
{
    if (!dsd || !pcm || dsdBytesPerChannel <= 0 || dsdRate <= 0 || !UsablePcm(pcmRate, pcmBits))
        return;
    CDSDFileConverter converter(nullptr, nullptr, nullptr, 2, dsdBytesPerChannel, dsdRate, pcmRate, false, pcmBits,
                                false, 8 * static_cast<std::int64_t>(dsdBytesPerChannel),
                                reinterpret_cast<const unsigned char*>(dsd),
                                2 * static_cast<std::uint64_t>(dsdBytesPerChannel),
                                reinterpret_cast<unsigned char*>(pcm));
    converter.WaitForEnd();
}

int DSDtoPCMBuf(char*, char*, char**, int, int)
{
    return 1;
}
