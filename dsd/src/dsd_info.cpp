#include "DsdContainer.h"
#include "VxDSD/VxDSD.h"

#include <cstring>

using namespace vxdsd;

int DSDInfo(const char* path, DSD_INFO* info)
{
    std::memset(info, 0, sizeof *info);
    info->blockSize = 4096;
    InputFile file;
    if (const int error = file.Open(path))
        return error;
    DsdStream stream;
    if (ParseDsdStream(file, stream) != ParseResult::Ok)
        return 0;
    info->fileType = stream.fileType;
    info->channels = stream.channels;
    info->sampleRate = stream.sampleRate;
    info->bitsPerSample = stream.bitsPerSample;
    info->sampleCount = stream.sampleCount;
    info->blockSize = stream.blockSize;
    const std::size_t n = stream.compressionName.copy(info->compressionName, sizeof info->compressionName - 1);
    info->compressionName[n] = '\0';
    return 0;
}
