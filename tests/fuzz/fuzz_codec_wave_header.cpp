// Both RIFF header readers on arbitrary files (RIFF, RF64, QRIF).
#include "FuzzCodecMessages.h"
#include "FuzzInputFile.h"

#include "document/WaveHeaderReaders.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AnswerCodecQuestionsFrom(data, size);
    const char* path = InputFile().Hold(data, size);
    std::vector<unsigned char> buffer(4096);
    DWORD frames, dataSize, dataOffset;
    ReadWaveHeader(path, reinterpret_cast<WAVEFORMATEX*>(buffer.data()), static_cast<DWORD>(buffer.size()),
                   &frames, &dataSize, &dataOffset);
    WAVEFORMATEX format;
    std::uint64_t frames64, dataSize64, dataOffset64;
    ReadWaveHeader64(path, &format, &frames64, &dataSize64, &dataOffset64);
    return 0;
}
