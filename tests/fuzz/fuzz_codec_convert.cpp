// ConvertCompressedWave on arbitrary files, with the tag the file names.
#include "FuzzCodecMessages.h"
#include "FuzzInputFile.h"

#include "document/CompressedWaveConversion.h"

#include <unistd.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AnswerCodecQuestionsFrom(data, size);
    const char* path = InputFile().Hold(data, size);
    static const std::string target = std::string(InputFile().Alias(".wav")) + ".out";
    // The tag of a classic header's first "fmt ", else MS-ADPCM.
    const WORD tag = size >= 22 ? static_cast<WORD>(data[20] | (data[21] << 8)) : 2;
    ConvertCompressedWave(target.c_str(), path, nullptr, tag);
    unlink(target.c_str());
    return 0;
}
